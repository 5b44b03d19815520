// A circuit drawn as a course draws it: the inputs as vertical lines on the left (x1, ¬x1 …),
// each gate a rectangle with its function's sign inside (& for И, 1 for ИЛИ; the inversion
// circle at the output of НЕ, И-НЕ and ИЛИ-НЕ), the gates in levels from left to right, wires
// at right angles with a dot where they join, the output named f. Laid out once (CircuitLayout,
// plain geometry) and drawn from that: as SVG (the file, the HTML page) and on a painter (the
// window's «Схема», the PDF), so every medium shows the same picture. No window code.
#pragma once

#include "Circuit.h"
#include "Document.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;

struct CircuitLayout {
    struct Box {
        QRectF rect;
        QString sign;          // "&" or "1"
        QString name;          // "Э3", above the rectangle
        bool inverted = false; // the circle at the output, on the right edge's middle
    };
    struct Label {
        QPointF at;            // the text's baseline, left end (right end when `right`)
        QString text;
        bool right = false;
        bool small = false;    // a gate's name
    };
    std::vector<Box> boxes;
    std::vector<QLineF> wires;
    std::vector<QPointF> joints;   // where three wires or more meet
    std::vector<Label> labels;
    QSizeF size;                   // in the picture's units (1 = one pixel at 100 %)

    static constexpr double CircleRadius = 3.5, JointRadius = 2.5;
};

CircuitLayout LayOutCircuit(const method::Circuit& c);

// A complete SVG document (with an XML declaration) and the same picture as an <svg> element
// `size` large for an HTML page.
QString CircuitSvg(const CircuitLayout& layout);
QString CircuitSvgElement(const CircuitLayout& layout, const QSizeF& size, const QString& title);
// The picture painted into `target` (scaled to it, keeping its proportions, at its top left).
void PaintCircuit(QPainter& painter, const CircuitLayout& layout, const QRectF& target);

// The picture for a document (scaled down to fit a page when larger), as <img src="picture:id">
// names it.
DocumentPicture CircuitPicture(const method::Circuit& c, const QString& id, const QString& title);
// A circuit's steps and picture as a part of a document's body.
QString CircuitHtml(const method::Circuit& c, const std::string& heading, const QString& pictureId);
// A document of one circuit (its steps and its picture), HTML or PDF by the suffix of `path`.
bool WriteCircuitDocument(const QString& path, const method::Circuit& c, const std::string& heading, QString& error,
                          bool* inPlace = nullptr);
