#pragma once

// While at least one exists, the application's Edit menu is replaced by the generic one (Undo, Redo,
// Cut, Copy, Paste, Delete, Select All for the focused field): the first installs it through the
// toolkit host, the last restores the application's menu. Message thread only.
class ScopedGenericEditMenu
{
public:
    ScopedGenericEditMenu();
    ~ScopedGenericEditMenu();

    static int GetNumInstances() noexcept;

    ScopedGenericEditMenu (const ScopedGenericEditMenu&) = delete;
    ScopedGenericEditMenu& operator= (const ScopedGenericEditMenu&) = delete;
};
