// The input grid from the keyboard: it takes the focus (Tab or a click), the arrow keys,
// Home and End move a focus mark between the letters, Space or Enter toggles the marked
// literal as a click does. The mark shows only while the keyboard is in use: a Tab into
// the grid or one of those keys shows it, a mouse click in the grid hides it again.
#pragma once

#include <QObject>

class QWidget;

class TGridKeyboard : public QObject {
    Q_OBJECT
public:
    explicit TGridKeyboard(QObject* parent);
    int Row() const { return row_; }
    int Col() const { return col_; }
    // Moves the position to a letter of the grid (clamped to it).
    void MoveTo(int row, int col);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Place();
    // Toggles the literal at the position as a click does; reports it when it changed.
    void Toggle();
    int row_ = 0, col_ = 0;
    bool keyboard_ = false;  // the keyboard is in use: the mark may show
    QWidget* mark_;
};
