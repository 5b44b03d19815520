// Paste from an empty clipboard: Qt 6.4's text edits read the clipboard's first format without
// asking whether it has one, and crash. The guard, on the application object, takes Ctrl+V,
// Shift+Insert and the middle button's release over an editable text edit when the clipboard
// (or the selection) holds nothing, so nothing is pasted; a clipboard with text pastes as before.
#pragma once

// Installed once, after the application object is made (the program's start, the window tests).
void InstallPasteGuard();
