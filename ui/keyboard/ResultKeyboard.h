// The result area from the keyboard: while its scroll box has the focus (the pointer gave
// it, as the wheel needs), Page Up and Page Down move by the visible height, Home and End
// (also with Ctrl) go to the top and the bottom, Up and Down move by one row of a box.
#pragma once

class QObject;

// Call once after the main window exists; owner keeps the key handling alive.
void InstallResultKeyboard(QObject* owner);
