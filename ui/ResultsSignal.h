// The main window announces that its results are released (a size change, «Новая СДНФ»,
// closing the window), so that whatever shows them can let them go.
#pragma once

#include <QObject>

class TResultsSignal : public QObject {
    Q_OBJECT
signals:
    void Released();
};

// The one instance.
TResultsSignal& ResultsSignal();
