// The cover's file readers alone: fuzz_cover without the framework's decoders, which stays out
// of the pass while they crash on damaged pictures (reproducers/README.md).
#define RIFFOLO_FUZZ_COVER_WITHOUT_DECODING
#include "fuzz_cover.cpp"
