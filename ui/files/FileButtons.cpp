// The tool buttons «Сохранить функцию…» (Ctrl+S) and «Открыть функцию…» (Ctrl+Shift+O, with
// the files used last in its drop-down menu), after «Лист упражнений».
#include "FileButtons.h"

#include "Answer.h"
#include "FileDialogs.h"
#include "SolutionWindow.h"
#include "UnitZVL.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QToolButton>

using namespace vcl;

namespace files {

// Shared by the open and the save dialog, so both offer the same types.
const char* const FunctionFilters = "Функция (*.zvl);;Текст (*.txt);;Все файлы (*)";

namespace {

// Recent files are compared as text, so a path has to have one form whichever way it was given.
QString Absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

// The grid's function: each row's set, in row order.
std::vector<uint32_t> GridSets()
{
    std::vector<uint32_t> sets;
    // Without a grid the list is empty. The mask keeps the low KolPer bits of a row's value: with
    // 4 variables it is 15, and 21 would become 5.
    for (int r = 0; SdnfTerms && r < KolKon; ++r)
        sets.push_back(SdnfTerms[r].Value & ((1u << KolPer) - 1));
    return sets;
}

// Found by object name on every call, because the window may come and go; null without the window
// or the line, which each caller tests.
QLineEdit* AnswerLine() { return SolutionWindow ? SolutionWindow->findChild<QLineEdit*>("AnswerLine") : nullptr; }

void Complain(const QString& message)
{
    QString m = message;
    // Messages may begin with a small letter; in a box of their own they start with a capital. An
    // empty one has no first character to change.
    if (!m.isEmpty())
        m[0] = m[0].toUpper();
    ShowErrorBox(Application ? Application->Title() : QString("Мак-Класки"), m);
}

// The tool bar is 692 pixels wide at the window's designed width: the buttons that do not fit
// give way to «»» at the end of the bar, whose menu has them.
class Overflow : public QObject {
public:
    // The bar's widget is the Qt parent and so deletes this object. The list must not be empty,
    // and its buttons must already have their places, since Place() runs at the end of the
    // constructor.
    Overflow(TToolBar* bar, std::vector<TToolButton*> buttons) : QObject(bar->Handle()), bar_(bar), buttons_(buttons)
    {
        more_ = new QToolButton(bar->Handle());
        more_->setObjectName("ToolBarMore");
        more_->setText("»");
        more_->setToolTip("Другие кнопки");
        more_->setAccessibleName("Другие кнопки");
        more_->setAutoRaise(true);
        more_->setFocusPolicy(Qt::NoFocus);
        more_->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(more_);
        menu->setObjectName("ToolBarMoreMenu");
        more_->setMenu(menu);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
            // Filled anew at each opening, as the hidden buttons change with the bar's width. An
            // entry clicks the real button, so both ways run the same handler.
            menu->clear();
            for (TToolButton* b : buttons_)
                if (!b->Visible()) {
                    QToolButton* button = b->Button();
                    QAction* a = menu->addAction(button->icon(), b->Hint);
                    QObject::connect(a, &QAction::triggered, button, [button] { button->click(); });
                }
        });
        bar->Handle()->installEventFilter(this);
        Place();
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            Place();
        // Only watches: the bar still has to handle its own resize.
        return false;
    }
    // Expects the buttons side by side, ButtonWidth apart, from the first one's left edge. If all
    // fit, no «»» is needed; otherwise as many are shown as leave 23 px for it. With the first at
    // 669 and a bar of 692, 669 + 23 = 692: «»» alone just fits and both buttons go into its menu.
    void Place()
    {
        const int width = bar_->Handle()->width(), step = bar_->ButtonWidth, chevron = 23;
        const int first = buttons_.front()->Left();
        const int all = int(buttons_.size());
        int shown = first + step * all <= width ? all : 0;
        while (shown < all && first + step * (shown + 1) + chevron <= width)
            ++shown;
        for (int i = 0; i < all; ++i)
            buttons_[size_t(i)]->SetVisible(i < shown);
        more_->setGeometry(first + step * shown, 0, chevron, bar_->ButtonHeight);
        more_->setVisible(shown < all);
    }

private:
    TToolBar* bar_;
    std::vector<TToolButton*> buttons_;
    QToolButton* more_;
};

}  // namespace

// Cut on reading too, in case the stored list is longer than RecentCount.
QStringList RecentFiles() { return ProgramSettings().value("files/recent").toStringList().mid(0, RecentCount); }

// Moves a known file to the front instead of listing it twice: B added to A, B, C gives B, A, C.
// Over the limit, the file unused for longest drops out.
void AddRecentFile(const QString& path)
{
    QStringList list = RecentFiles();
    const QString a = Absolute(path);
    list.removeAll(a);
    list.prepend(a);
    ProgramSettings().setValue("files/recent", list.mid(0, RecentCount));
}

void ClearRecentFiles() { ProgramSettings().remove("files/recent"); }

// Until a file has been chosen in the open dialog, it starts in the save folder.
QString OpenFolder() { return ProgramSettings().value("files/openFolder", SaveFolder()).toString(); }

QString GetOpenFunctionFileName(QWidget* parent, const QString& dir)
{
    return GetOpenFileName(parent, "Открыть функцию", dir, FunctionFilters);
}

// Expects a file that was read successfully. A function that fits the grid is entered there along
// with its formula; any other opens in the solution window.
void ShowFunctionFile(const FunctionFile& f)
{
    const method::FunctionReading& r = f.reading;
    if (method::FitsGrid(r, nullptr)) {
        Form1->EnterFunction(r.function.vars, r.entered);
        SetMainFormula(r.formula, r.function.vars);
        if (QLineEdit* line = AnswerLine(); line && !f.answer.empty())
            line->setText(QString::fromStdString(f.answer));
        return;
    }
    OpenSolutionWindowFor(Form1->Handle(), r.function, r.formula);
    // The line is looked up only after the window was opened, since before that there may be none.
    // Here the answer is also checked at once, by a click on the window's own button; on the
    // grid's path it is only filled in.
    if (QLineEdit* line = AnswerLine(); line && !f.answer.empty()) {
        line->setText(QString::fromStdString(f.answer));
        if (auto* check = SolutionWindow->findChild<QPushButton*>("CheckButton"))
            check->click();
    }
}

}  // namespace files

void TForm1::CreateFileButtons()
{
    ImageList1->Add(QPixmap(":/glyphs/save.png"));
    ImageList1->Add(QPixmap(":/glyphs/open.png"));
    // Counted back from the end, so the indices hold however many images the list had before: with
    // 16 there, save gets 16 and open 17.
    const int first = int(ImageList1->Images.size()) - 2;

    ToolButtonSave = new TToolButton(this);
    ToolButtonSave->Hint = "Сохранить функцию…";
    ToolButtonSave->SetParent(ToolBar1);
    ToolButtonSave->SetLeft(669);
    ToolButtonSave->SetImageIndex(first);
    ToolButtonSave->OnClick = [this](TObject* s) { ToolButtonSaveClick(s); };
    ToolButtonSave->Button()->setAccessibleName(ToolButtonSave->Hint);

    ToolButtonOpen = new TToolButton(this);
    ToolButtonOpen->Hint = "Открыть функцию…";
    ToolButtonOpen->SetParent(ToolBar1);
    ToolButtonOpen->SetLeft(708);
    ToolButtonOpen->SetImageIndex(first + 1);
    ToolButtonOpen->OnClick = [this](TObject* s) { ToolButtonOpenClick(s); };
    QToolButton* open = ToolButtonOpen->Button();
    open->setAccessibleName(ToolButtonOpen->Hint);
    // The files used last: a click on the button's arrow.
    auto* recent = new QMenu(open);
    recent->setObjectName("RecentFiles");
    open->setMenu(recent);
    // Splits the button: its face still opens the dialog, only the arrow shows the menu.
    open->setPopupMode(QToolButton::MenuButtonPopup);
    QObject::connect(recent, &QMenu::aboutToShow, recent, [this, recent] {
        recent->clear();
        const QStringList list = files::RecentFiles();
        int n = 0;
        for (const QString& path : list) {
            const QFileInfo info(path);
            // The name and the folder go in by one arg() call, so a %3 inside a file name is not
            // taken for a placeholder.
            QString text = QString("%1 %2   (%3)").arg(++n).arg(info.fileName(), QDir::toNativeSeparators(info.path()));
            // A single & in a name would become a menu mnemonic. This must come before the
            // mnemonic's own & is put in front.
            text.replace("&", "&&");
            // Entries 1 to 9 can be chosen by their digit; 10 would start with the digit of the
            // first.
            if (n < 10)
                text.prepend("&");
            QAction* a = recent->addAction(text);
            a->setData(path);
            QObject::connect(a, &QAction::triggered, recent, [this, path] {
                Dispatch([this, path] { OpenFunctionFile(path); });
            });
        }
        if (list.isEmpty())
            recent->addAction("Нет недавних файлов")->setEnabled(false);
        recent->addSeparator();
        QAction* clear = recent->addAction("Очистить список");
        clear->setEnabled(!list.isEmpty());
        QObject::connect(clear, &QAction::triggered, recent, [] { files::ClearRecentFiles(); });
    });

    // Comes after both buttons have their parent and left edge, which it measures. No pointer is
    // kept: the tool bar owns it.
    new files::Overflow(ToolBar1, {ToolButtonSave, ToolButtonOpen});

    // Anywhere in the window; only where a click would work.
    auto shortcut = [this](QKeySequence keys, void (TForm1::*command)(TObject*), TToolButton* button) {
        auto* s = new QShortcut(keys, Handle());
        // A shortcut does not pass through the button, so the form's enabled state is tested here.
        QObject::connect(s, &QShortcut::activated, Handle(), [this, command, button] {
            if (Enabled())
                Dispatch([this, command, button] { (this->*command)(button); });
        });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &TForm1::ToolButtonSaveClick, ToolButtonSave);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &TForm1::ToolButtonOpenClick, ToolButtonOpen);
}

void TForm1::ToolButtonSaveClick(TObject*)
{
    // The save dialog opens in the program's last folder with the type chosen last.
    QString filter;
    const QString path = GetSaveFileName(Handle(), "Сохранить функцию", "функция.zvl", files::FunctionFilters, &filter);
    if (path.isEmpty())
        return;
    SaveFunctionFile(path);
}

// Writes the grid's function and, if usable, the answer. The file joins the recent ones only once
// written; a failure is reported here, so false needs no further message from the caller.
bool TForm1::SaveFunctionFile(const QString& path)
{
    // The answer in «Проверка», when it is one of a function of the grid's variables.
    std::string answer;
    if (QLineEdit* line = files::AnswerLine()) {
        answer = line->text().trimmed().toStdString();
        // An answer that cannot be read for this number of variables is left out, and the function
        // is saved without it.
        if (!answer.empty() && !method::ReadAnswer(answer, KolPer).ok)
            answer.clear();
    }
    const std::string text = files::FunctionFileText(files::GridFunctionText(KolPer, files::GridSets()), answer);
    QString error;
    if (!files::WriteFunctionFile(path, text, error)) {
        files::Complain(QString("Не удалось записать файл «%1»: %2").arg(path, error));
        return false;
    }
    files::AddRecentFile(path);
    return true;
}

void TForm1::ToolButtonOpenClick(TObject*)
{
    const QString path = files::GetOpenFunctionFileName(Handle(), files::OpenFolder());
    if (path.isEmpty())
        return;
    // Remembered before reading, so the next dialog starts in the chosen folder even if this file
    // turns out unreadable.
    ProgramSettings().setValue("files/openFolder", QFileInfo(path).absolutePath());
    OpenFunctionFile(path);
}

// Used by the dialog and by the recent files' menu. A file that cannot be read leaves the function
// on screen and the recent list as they were.
bool TForm1::OpenFunctionFile(const QString& path)
{
    const files::FunctionFile f = files::ReadFunctionFile(path);
    if (!f.ok) {
        files::Complain(QString::fromStdString(f.message));
        return false;
    }
    files::AddRecentFile(path);
    files::ShowFunctionFile(f);
    return true;
}
