#include "tools/images/ImageAreas.h"

// The main window's own pictures: backgrounds of the about and the welcome views, the
// welcome buttons (one row of three cells) and the common close button. Loaded by name.
void AddMainWindowImages (ImageEntries& entries)
{
    auto add = [&entries] (const char* name, ImageKind kind, int width, int height, const char* caption = "") {
        AddImageEntry (entries, name, kind, width, height).caption = caption;
    };

    add ("BackgroundAbout", ImageKind::Background, 500, 420);
    add ("BackgroundWelcome", ImageKind::Background, 672, 480);

    // Three cells and two 29-pixel gaps after x 97 per row; the demo song button ends under the third.
    add ("WelcomeButtonDragAndDrop", ImageKind::ButtonStrip, 140, 84, "Drop a song here");
    add ("WelcomeButtonFolder", ImageKind::ButtonStrip, 140, 84, "Open an audio file");
    add ("WelcomeButtonOpenRecent", ImageKind::ButtonStrip, 140, 84, "Open recent");
    add ("WelcomeButtoniTunes", ImageKind::ButtonStrip, 140, 84, "Music library");
    add ("WelcomeButtonAudioCD", ImageKind::ButtonStrip, 140, 84, "Audio CD");
    add ("WelcomeButtonBlank", ImageKind::ButtonStrip, 140, 84, "Start without a song");
    add ("WelcomeButtonDemoSong", ImageKind::ButtonStrip, 260, 52, "Play the demo song");
    add ("CommonButtonClose", ImageKind::ButtonStrip, 22, 22, "X");
}
