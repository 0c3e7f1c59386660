#pragma once

// What the file, disc, tag and picture readers answer from OpenFile (as an int).
enum ReaderOpenResult : int
{
    kOpenOK = 0,
    kOpenNoSource = 1,   // the disc reader: the path names no disc image and no drive
    kOpenFailed = 2,     // the file cannot be opened, or its parser failed
    kOpenBadFormat = 3,  // the format description is missing or not supported
    kOpenWrongKind = 4,  // not of the reader's kind of container, or no audio data
};
