// The tab «Карта Карно» of "Ход решения": the function on a Karnaugh map (2 to 6 variables)
// with the groups of a chosen form, a legend, and the map for documents.
#pragma once

#include "MapPicture.h"
#include "Method.h"

#include <QString>
#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QStackedWidget;
class TKarnaughView;
class TLoopPanel;

class TKarnaughTab : public QWidget {
    Q_OBJECT
public:
    explicit TKarnaughTab(QWidget* parent);
    ~TKarnaughTab() override;
    // Shows the function of `s` with its minimal DNF; nullptr clears the tab. `s` outlives
    // the next call.
    void ShowSolution(const method::Solution* s);
    // The window's switch «ДНФ»/«КНФ»: the map shows the same form of `side` as was shown of
    // the other (the minimal, the reduced, the j-th dead-end one; else the minimal), a КНФ the
    // groups of zeros. A checked answer shown stays.
    void ShowSide(method::Side side);
    // Shows a learner's answer checked in «Проверка» among the choices, as «Ответ из «Проверки»: …»
    // with a line under the map saying so, and selects it; `text` is the answer as written,
    // `faulty` its terms at fault (ascending), whose groups the map marks.
    void ShowAnswer(method::Side side, const std::vector<method::Term>& terms, const QString& text,
                    const std::vector<int>& faulty = {});

    // The learner's own groups under the map (ui/practice/LoopPanel.h).
    TLoopPanel* LoopPanel() const { return loops_; }
    // Practice: the forms' groups not drawn (a checked answer's still are) until shown again.
    void SetGroupsHidden(bool hidden);
    bool GroupsHidden() const { return groupsHidden_; }
    // The map shown (its function, the chosen form's groups, «Карта Карно: <form>»); false when
    // there is none (no function, more than 6 variables).
    bool ShownMap(method::Map& map) const;
    // «Сохранить карту…»: the map shown as an SVG file (writers/MapSvg), through the save dialog.
    void SaveMap();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Choice {
        method::Side side;
        std::vector<method::Term> terms;
        bool answer = false;
        std::vector<int> faulty;
    };
    void ShowChoice(int index);
    void FillLegend();
    void ShowStatus(const QString& text);

    // The form shown: «Минимальная ДНФ», «Сокращенная ДНФ», «ТДНФ j», the same for the CNF,
    // and an answer ("KarnaughForm").
    QComboBox* formBox_;
    QCheckBox* zerosBox_;  // «Показывать нули» ("KarnaughZeros")
    TKarnaughView* view_;  // "KarnaughMap"
    QListWidget* legend_;  // each group's colour with its term ("KarnaughLegend")
    QLabel* status_;       // the cell under the pointer or at the keyboard's cell ("KarnaughStatus")
    QLabel* notDrawn_;     // for more than 6 variables ("KarnaughNotDrawn")
    QLabel* answerNote_;   // that the map shows the checked answer, while it does ("KarnaughAnswerNote")

    const method::Solution* solution_ = nullptr;
    std::vector<Choice> choices_;
    int legendRow_ = -1;  // the legend entry chosen by a click or the keyboard
    QStackedWidget* pages_;
    TLoopPanel* loops_;
    bool groupsHidden_ = false;
};

// The map of `s` with the minimal form of `side`, for documents (empty id when the map is not
// drawn: more than 6 variables) and its legend as HTML (writers/MapPicture.h draws them).
DocumentPicture KarnaughPicture(const method::Solution& s, method::Side side, const QString& id);
QString KarnaughLegendHtml(const method::Solution& s, method::Side side);
