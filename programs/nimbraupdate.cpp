// The update checker: started by Riffolo with the product name and "silent" or "verbose".
#include "update/checker/CAppHidden.h"

START_JUCE_APPLICATION (CAppHidden)
