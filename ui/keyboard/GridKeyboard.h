// The input grid from the keyboard: it takes the focus (Tab or a click), the arrow keys,
// Home and End move a focus mark between the letters, Space or Enter toggles the marked
// literal as a click does.
#pragma once

#include <QObject>

class QFrame;

class TGridKeyboard : public QObject {
    Q_OBJECT
public:
    explicit TGridKeyboard(QObject* parent);
    int Row() const { return row_; }
    int Col() const { return col_; }
    // Moves the mark to a letter of the grid (clamped to it), scrolling it into view.
    void MoveTo(int row, int col);
    QFrame* Mark() const { return mark_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Place();
    int row_ = 0, col_ = 0;
    QFrame* mark_;
};
