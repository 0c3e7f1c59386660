// Draws every picture of the bundle and writes the image catalogue:
//   riffolo_images <output folder>
// The entries come from the areas registered in ImageAreas.cpp; the build runs this into its bundle
// folder whenever a source of the generator changes.
#include "tools/images/ImageAreas.h"
#include "tools/images/ImagePainter.h"
#include "ui/toolkit/CRFImageManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <set>

namespace
{
// What each catalogue group holds, for a reader of Images.xml.
const char* const kGroupContents[CRFImageManager::kNumGroups] {
    "Gain panel",           "Pedal panels",           "Amplifier panels",       "Cabinet panels",
    "Noise reduction panel", "Modulation panels",     "Delay panels",           "Reverb panels",
    "Gain module",          "Pedal modules",          "Amplifier modules",      "Cabinet modules",
    "Noise reduction module", "Modulation modules",   "Delay modules",          "Reverb modules",
    "Amplifier and cabinet combinations", "Knob filmstrips", "Slider images",   "Button images",
};

// Encodes in memory first, so a picture that fails to encode leaves the file on disk alone.
// Returns true without writing when the file already holds the same bytes.
bool writePng (const juce::Image& image, const juce::File& file)
{
    juce::MemoryOutputStream data;
    juce::PNGImageFormat png;
    if (! png.writeImageToStream (image, data))
        return false;

    // Unchanged pictures keep their file, so dependants are not rebuilt.
    if (file.existsAsFile() && file.getSize() == (juce::int64) data.getDataSize())
    {
        // Equal size alone does not prove equal content, so the bytes are compared too; an old
        // file that cannot be read falls through and is written again.
        juce::MemoryBlock old;
        if (file.loadFileAsData (old) && old == data.getMemoryBlock())
            return true;
    }
    return file.replaceWithData (data.getData(), data.getDataSize());
}

// Makes a Group element for each group number, even one with no pictures, so that a group's place
// in the file matches its number. Images keep the order of the entries, and an entry with group -1
// matches no pass of the loop.
juce::XmlElement makeCatalogue (const ImageEntries& entries)
{
    juce::XmlElement root ("Images");
    for (int group = 0; group < CRFImageManager::kNumGroups; ++group)
    {
        auto* element = root.createNewChildElement ("Group");
        element->setAttribute ("Contents", kGroupContents[group]);
        element->setAttribute ("IsLoadOnlyOne", "false");
        for (const auto& entry : entries)
            if (entry.group == group)
                element->createNewChildElement ("Image")->setAttribute ("Name", entry.name);
    }
    return root;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: riffolo_images <output folder>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    // A relative argument is resolved against the working directory; an absolute path is used as
    // it stands.
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    if (! folder.createDirectory())
    {
        std::cerr << "riffolo_images: cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    const auto entries = CollectImageEntries();
    const ImageStyle style;
    std::set<juce::String> names;
    int failures = 0;

    for (const auto& entry : entries)
    {
        // The name is also the file name, so a second entry with it would overwrite the first
        // one's picture. It is skipped and counted, and the loop goes on so that one run shows the
        // other bad entries too.
        if (! names.insert (entry.name).second)
        {
            std::cerr << "riffolo_images: " << entry.name << " is listed twice\n";
            ++failures;
            continue;
        }
        if (! writePng (PaintImageEntry (entry, style), folder.getChildFile (entry.name + ".png")))
        {
            std::cerr << "riffolo_images: cannot write " << entry.name << ".png\n";
            ++failures;
        }
    }

    const auto catalogue = makeCatalogue (entries);
    if (! folder.getChildFile ("Images.xml").replaceWithText (catalogue.toString()))
        ++failures;

    // A single failed picture or catalogue makes the exit code 1, although the other files were
    // still attempted; 2 is kept for wrong usage.
    return failures == 0 ? 0 : 1;
}
