// Under the map of «Карта Карно»: the learner's own groups. «Обводить группы» puts the map in
// a mode of its own, where a drag over the cells draws a loop (ui/practice/LoopDrawing.h); a
// loop that is no group is refused with the reason. Each loop is judged (a zero it takes, a
// larger group it can grow to, redundant) and the loops together as an answer, the cells where
// they are wrong crossed out; «В проверку» hands them to «Проверка». A loop list a side.
#pragma once

#include "MapGroups.h"

#include <QString>
#include <QWidget>

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextBrowser;
class TKarnaughView;
class TLoopDrawing;

class TLoopPanel : public QWidget {
    Q_OBJECT
public:
    TLoopPanel(QWidget* parent, TKarnaughView* view);
    // A new function (nullptr: none): no loops.
    void SetSolution(const method::Solution* s);
    void SetSide(method::Side side);
    bool Drawing() const;
    void SetDrawing(bool on);
    // Shows the loops of the side on the map, judged.
    void ShowLoops();
    const std::vector<method::Term>& Loops() const { return loops_[side_ == method::Side::Dnf ? 0 : 1]; }
    const method::LoopsCheck& Check() const { return check_; }
    // Puts a control in the panel's row, after «Обводить группы».
    void AddControl(QWidget* w);

signals:
    // The map shows the loops (the tab fills its legend), or drawing ended (the tab shows its
    // form again).
    void LoopsShown();
    void DrawingEnded();
    // «В проверку»: the loops as an answer in the ¬ notation.
    void ToCheck(const QString& answer);

private:
    std::vector<method::Term>& Own() { return loops_[side_ == method::Side::Dnf ? 0 : 1]; }
    void Drawn(const method::LoopShape& shape, bool added);
    void ShowDrag();

    TKarnaughView* view_;
    TLoopDrawing* drawing_;
    QCheckBox* drawBox_;      // «Обводить группы» ("DrawLoops")
    QPushButton* undo_;       // «Убрать последнюю» ("UndoLoop")
    QPushButton* clear_;      // «Стереть все» ("ClearLoops")
    QPushButton* toCheck_;    // «В проверку» ("LoopsToCheck")
    QLabel* status_;          // the rule, what the drag takes, why a loop was refused ("LoopStatus")
    QTextBrowser* verdict_;   // each loop judged and the whole ("LoopVerdict")
    class QHBoxLayout* row_;
    const method::Solution* solution_ = nullptr;
    method::Side side_ = method::Side::Dnf;
    std::vector<method::Term> loops_[2];
    method::LoopsCheck check_;
};
