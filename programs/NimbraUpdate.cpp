// The update downloader: started by the checker with the product name and "verbose".
#include "update/downloader/CApp.h"

START_JUCE_APPLICATION (CApp)
