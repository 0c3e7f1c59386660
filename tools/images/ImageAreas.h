#pragma once

#include "tools/images/ImageEntry.h"

// Every area of the program that has pictures adds its entries here. To add an area: write
// tools/images/<Area>Images.cpp with one function `void Add<Area>Images (ImageEntries&)` that
// appends ImageEntry records (name, kind, cell size, rows or frames, catalogue group, caption),
// declare it below and add it to kImageAreas in ImageAreas.cpp. Names must be unique across areas.
using ImageArea = void (*) (ImageEntries&);

void AddToolkitImages (ImageEntries&);
void AddEffectImages (ImageEntries&);
void AddMainWindowImages (ImageEntries&);
void AddUpdateImages (ImageEntries&);
void AddCDImportImages (ImageEntries&);
void AddPlayerImages (ImageEntries&);
void AddPreferencesImages (ImageEntries&);
void AddLaneImages (ImageEntries&);
void AddSidebarImages (ImageEntries&);
void AddLibraryImages (ImageEntries&);
void AddOnlineListImages (ImageEntries&);
void AddPartExtractionImages (ImageEntries&);

// Every registered area's entries, in registration order.
ImageEntries CollectImageEntries();
