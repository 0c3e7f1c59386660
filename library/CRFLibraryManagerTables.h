#pragma once

#include <juce_core/juce_core.h>

// The built-in rows of the well-known folders and source lists.
struct tagRFSpecialFolder
{
    const char* id;
    const char* name;
    const char* localizedKey;
    const char* parent; // null: the root
    bool cantDelete, cantEdit, cantEditName, cantMove;
};

struct tagRFSpecialSourceList
{
    const char* id;
    const char* name;
    const char* place;
    const char* localizedKey;
    const char* parent; // null: the root
    const char* masterLibrary;
    const char* icon;
    bool cantDelete, cantEdit, cantEditName, cantMove;
    bool createdWhenMissing;
};

extern const tagRFSpecialFolder kRFSpecialFolders[3];
extern const tagRFSpecialSourceList kRFSpecialSourceLists[9];

// Identifiers the load-time check knows besides the tables.
inline constexpr const char* kRFFolderMovedIntoMyLibrary = "8b632a2dbfaca99b167d83bf2ebc0fc8";
inline constexpr const char* kRFFolderRemovedOnLoad = "a31ab530c079313ade3c8da1e3e2b36b";
inline constexpr const char* kRFOnlineListKeptUnder = "155835e1e168c622b9897ddb1a5038c1";
