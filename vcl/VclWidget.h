// The window of a windowed control: hands painting, the mouse and size changes to it.
#pragma once

#include "Vcl.h"

#include <QWidget>

namespace vcl {

class VclWidget : public QWidget {
    Q_OBJECT
public:
    explicit VclWidget(TWinControl* control);
    TWinControl* Control() const { return control_; }
    void Detach() { control_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    TWinControl* control_;
};

// The library's shift state for Qt's modifiers and buttons.
TShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b);

// The control whose window is w or holds w, if any.
TWinControl* ControlOf(QWidget* w);

}  // namespace vcl
