// The Karnaugh map on screen: the picture scaled to the widget, a cell under the pointer or
// the keyboard's cell named, a group under the pointer highlighted.
#pragma once

#include "MapPicture.h"

#include <QTransform>
#include <QWidget>

class TLoopDrawing;

class TKarnaughView : public QWidget {
    Q_OBJECT
public:
    explicit TKarnaughView(QWidget* parent);

    void SetScene(KarnaughScene scene);
    const KarnaughScene& Scene() const { return scene_; }
    void SetShowZeros(bool show);
    // The group the legend points at (-1: none); a group under the pointer comes first.
    void SetLegendGroup(int group);
    int HighlightedGroup() const { return hoverGroup_ >= 0 ? hoverGroup_ : legendGroup_; }

    // The cells as one table: sub-maps side by side and above each other.
    int GridRows() const;
    int GridCols() const;
    int SetAtGrid(int row, int col) const;
    void GridOf(uint32_t set, int& row, int& col) const;
    // The keyboard's cell (-1: none yet); the focus mark shows while the keyboard is in use.
    int CursorSet() const { return cursorSet_; }
    void SetCursorSet(int set);
    bool KeyboardInUse() const { return keyboard_; }
    // A cell's place in the widget.
    QRectF CellRect(uint32_t set) const;
    // Picture units to widget pixels.
    QTransform ToWidget() const;

    // Drawing groups by dragging over the cells (ui/practice/LoopDrawing.h) while set; the
    // clicks and the keyboard as usual while not (nullptr).
    void SetDrawing(TLoopDrawing* drawing);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The pointer went onto a group's outline, or off it (-1).
    void GroupHovered(int group);
    // Words about the cell under the pointer or at the keyboard's cell; empty: none.
    void CellShown(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int SetAt(QPointF widgetPoint) const;
    int GroupAt(QPointF widgetPoint) const;
    void Announce();

    KarnaughScene scene_;
    int hoverSet_ = -1, hoverGroup_ = -1, legendGroup_ = -1, cursorSet_ = -1;
    bool keyboard_ = false;
    TLoopDrawing* drawing_ = nullptr;
};
