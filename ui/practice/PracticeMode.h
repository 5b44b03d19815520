// Practice in «Ход решения»: with the switch «Тренировка» on (remembered between runs in the
// program's settings), the summary above the tabs and every step's tab stay covered until the
// learner asks («Показать»: this step; «Показать все»), and the map shows the function without
// the forms' groups. A new function covers them again. Off, the window is as it always is.
#pragma once

#include "Method.h"

#include <QObject>

#include <span>
#include <vector>

class QCheckBox;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QWidget;
class TKarnaughTab;

class TPracticeMode : public QObject {
    Q_OBJECT
public:
    // `summary`: what the summary is shown in; `views`: the step tabs' views, in the tabs' order.
    TPracticeMode(QWidget* window, QWidget* summary, std::span<QTextBrowser* const> views, QTabWidget* tabs,
                  TKarnaughTab* karnaugh);
    // The switch «Тренировка» ("PracticeMode"), for the window to place.
    QCheckBox* Switch() const { return switch_; }
    bool On() const;
    // Another tab's page covered as the steps' views are (after them in the steps' numbering).
    void Cover(QWidget* page);
    // A new function: every step covered again.
    void NewFunction();
    // The window shows the other side's steps.
    void SideShown(method::Side side);
    // Whether the step of tab `view` (an index into the views) is shown now; the summary.
    bool StepShown(int view) const;
    bool SummaryShown() const;

    // The settings key of the switch.
    static constexpr const char* SettingsKey = "practice/on";

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void AddCover(QWidget* view);
    void Update();
    void ShowAll();

    QCheckBox* switch_;
    QWidget* summaryCover_;
    std::vector<QWidget*> covers_;   // one a view ("StepCover")
    std::vector<class QLabel*> texts_;  // the cover's words ("StepCoverText")
    std::vector<QWidget*> views_;     // what each cover is over
    QTabWidget* tabs_;
    QPushButton* mapGroups_;         // «Показать группы» on the map's tab ("ShowMapGroups")
    TKarnaughTab* karnaugh_;
    method::Side side_ = method::Side::Dnf;
    bool summaryShown_ = false, mapShown_ = false;
    std::vector<bool> shown_[2];     // by side, by view
};
