// The tab «Схема» of «Ход решения»: a form of the solution (the minimal DNF or CNF, or a
// dead-end one) realised as a circuit in the basis chosen, with a fan-in limit and with or
// without the negated inputs; the diagram (scrolled, zoomed with Ctrl+wheel and the buttons),
// the steps as text, and «Сохранить…» writing the diagram as SVG.
#pragma once

#include "Circuit.h"
#include "CircuitSvg.h"
#include "Method.h"
#include "System.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTextBrowser;

// The diagram at a zoom ("CircuitView"); Ctrl+wheel zooms, a wheel alone scrolls.
class TCircuitView : public QWidget {
    Q_OBJECT
public:
    explicit TCircuitView(QWidget* parent);
    void SetLayout(const CircuitLayout& layout);
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);  // kept within 25 % to 400 %
    QSize sizeHint() const override;

signals:
    void ZoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    CircuitLayout layout_;
    double zoom_ = 1.0;
};

class TCircuitTab : public QWidget {
    Q_OBJECT
public:
    explicit TCircuitTab(QWidget* parent);
    // Shows the circuit of the minimal DNF of `s`; nullptr clears the tab. `s` outlives the next call.
    void ShowSolution(const method::Solution* s);
    // Shows the circuit of a system's minimal DNF (or CNF): «Форма» lists the two minimal systems.
    void ShowSystem(const method::SystemSolution* s);
    // What the tab shows now.
    const method::Circuit& Shown() const { return circuit_; }

signals:
    // The diagram and the steps show the options chosen.
    void CircuitShown();
    // «Сохранить…» ended: the file written, or the reason it is not.
    void Saved(bool written, const QString& pathOrError);

private:
    void Rebuild();
    void Save();

    QComboBox* basis_;     // "CircuitBasis"
    QComboBox* form_;      // "CircuitForm": «Минимальная ДНФ», «Минимальная КНФ», «ТДНФ k», «ТКНФ k»
    QComboBox* fanIn_;     // "CircuitFanIn": «нет», 2, 3, 4
    QCheckBox* inverted_;  // "CircuitInverted"
    QPushButton* zoomIn_;  // "CircuitZoomIn"
    QPushButton* zoomOut_; // "CircuitZoomOut"
    QLabel* zoomLabel_;    // "CircuitZoom"
    QPushButton* save_;    // "CircuitSave"
    QLabel* status_;       // "CircuitStatus": the cost, or what the save did
    QScrollArea* scroll_;  // "CircuitScroll"
    TCircuitView* view_;   // "CircuitView"
    QTextBrowser* steps_;  // "CircuitSteps"

    const method::Solution* solution_ = nullptr;
    const method::SystemSolution* system_ = nullptr;
    method::Circuit circuit_;
    std::string heading_;
};
