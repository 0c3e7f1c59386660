#pragma once

#include "AudioTestUtil.h"

#include <gtest/gtest.h>

namespace audiotest
{
// A 24-bit mono file with an odd frame count and one text field: the reader finds every frame and the
// tag behind the samples (the writer pads the odd sample data).
template <typename Writer, typename Reader>
void expectTagBehindOddAudio (const juce::File& file, int frames, MetadataTag::MetadataText field, const std::wstring& text)
{
    {
        Writer writer;
        ASSERT_EQ (writePattern (writer, file, 24, 1, frames, field, text), 0);
    }
    Reader reader;
    ASSERT_EQ (reader.OpenFile (wide (file).c_str()), 0);
    EXPECT_EQ (reader.GetNumSamples(), frames);
    EXPECT_EQ (reader.GetMetadataTagPtr()->GetMetadataTextW (field), text);
}
} // namespace audiotest
