// What assistive technology sees of the Karnaugh map, which its widget paints: a table of
// cells in the map's rows and columns (sub-maps side by side and above each other), each cell
// named by its set number, word and value and the groups that hold it.
#pragma once

class TKarnaughView;

namespace KarnaughAccessible {
// Installs the interface factory (once).
void Install();
// The map now shows another function or form.
void SceneChanged(TKarnaughView* view);
// The keyboard's cell moved to a set.
void CursorMoved(TKarnaughView* view, int set);
}  // namespace KarnaughAccessible
