// What assistive technology sees of the literal cells, which their containers paint: the
// input grid and each result box are tables of conjunctions ("x1 и не x2 и x3"), each
// conjunction a row of literals ("x1", "не x2"); a box is named by its caption.
#pragma once

namespace GridAccessible {
// Installs the interfaces; call once after the main window exists.
void Install();
// Reports the keyboard focus mark on a letter of the input grid, and a toggled literal.
void FocusMoved(int row, int col);
void Toggled(int row, int col);
}  // namespace GridAccessible
