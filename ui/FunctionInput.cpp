// Set numbers: decimal numbers and ascending ranges (a hyphen or a dash between two
// numbers), separated by commas, semicolons or blanks, each set entered in the order given
// and as often as given. Truth column: exactly 2^n characters 0 and 1, the value for set 0
// first; the sets are those marked 1, in ascending order.
#include "FunctionInput.h"

#include <QRegularExpression>

#include <map>

namespace {

// Keep these four characters the same as those in the blank-removing pattern of ReadSetNumbers: a
// dash known to only one of the two would have its blanks removed but not split the range, or the
// reverse.
bool IsDash(QChar c) { return c == '-' || c == QChar(0x2013) || c == QChar(0x2014) || c == QChar(0x2212); }

// Leaves ok false and sets empty. The filled message is what tells ReadFunction that a reader
// failed.
FunctionReading Fail(const QString& message)
{
    FunctionReading r;
    r.message = message;
    return r;
}

// On success the message stays empty and ok is still false; ReadFunction sets ok after its own
// checks.
FunctionReading ReadSetNumbers(int variables, const QString& text)
{
    // The highest set number: 3 variables give 8 - 1 = 7.
    const long long top = (1LL << variables) - 1;
    FunctionReading r;
    // A range may have blanks around its dash: "5 - 7" reads as "5-7".
    QString joined = text;
    // Must come before the split on blanks, which would otherwise cut "5 - 7" into three items.
    joined.replace(QRegularExpression("\\s*([-\\x{2013}\\x{2014}\\x{2212}])\\s*"), "\\1");
    // A run of separators counts as one. Text such as ";" gives no items at all, and ReadFunction
    // then rejects the empty list for having too few sets.
    const QStringList items = joined.split(QRegularExpression("[,;\\s]+"), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        int dash = -1;
        // Starting at 1 keeps a leading dash inside the item, so "-5" is not taken as a range and
        // fails the digits test below.
        for (int i = 1; i < item.size(); ++i)
            if (IsDash(item[i])) {
                dash = i;
                break;
            }
        // A single number becomes a range from itself to itself, so the checks and the loop below
        // serve both forms.
        QString a = dash < 0 ? item : item.left(dash), b = dash < 0 ? item : item.mid(dash + 1);
        bool okA = false, okB = false;
        // More than nine characters leaves okA false, and the item is reported as unreadable.
        long long from = a.size() <= 9 ? a.toLongLong(&okA) : 0;
        long long to = b.size() <= 9 ? b.toLongLong(&okB) : 0;
        // toLongLong also accepts a sign, so this pattern is what refuses the second half of
        // "3--5".
        static const QRegularExpression digits("^[0-9]+$");
        if (!digits.match(a).hasMatch() || !digits.match(b).hasMatch() || !okA || !okB)
            return Fail(QString("Непонятная запись «%1»: ожидаются номера наборов и диапазоны, например 0, 1, 5–7")
                            .arg(item));
        for (long long v : {from, to})
            if (v > top)
                return Fail(QString("Номер %1 вне диапазона 0–%2 для %3 переменных").arg(v).arg(top).arg(variables));
        if (from > to)
            return Fail(QString("Диапазон %1–%2: начало больше конца").arg(from).arg(to));
        // Checked before the range is expanded, counting sets already read: 15 sets followed by
        // "0-5" would make 21 and is refused.
        if (to - from + 1 + static_cast<long long>(r.sets.size()) > MaxFunctionSets)
            return Fail(QString("Наборов больше %1, а в сетке не больше %1 конъюнкций").arg(MaxFunctionSets));
        for (long long v = from; v <= to; ++v)
            r.sets.push_back(uint32_t(v));
    }
    return r;
}

// For 3 variables "01100111" gives the sets 1, 2, 5, 6, 7.
FunctionReading ReadTruthColumn(int variables, const QString& text)
{
    const int length = 1 << variables;
    // Only the outer blanks are dropped; one inside the column is reported as a wrong character,
    // before the length is looked at.
    const QString column = text.trimmed();
    for (QChar c : column)
        if (c != '0' && c != '1')
            return Fail(QString("В столбце только 0 и 1, а встретилось «%1»").arg(c));
    if (column.size() != length)
        return Fail(QString("Столбец для %1 переменных — %2 знаков 0 и 1, а введено %3")
                        .arg(variables)
                        .arg(length)
                        .arg(column.size()));
    FunctionReading r;
    for (int i = 0; i < length; ++i)
        if (column[i] == '1')
            r.sets.push_back(uint32_t(i));
    return r;
}

}  // namespace

FunctionReading ReadFunction(int variables, FunctionForm form, const QString& text)
{
    // Comes first because the code below shifts by the number of variables.
    if (variables < MinFunctionVars || variables > MaxFunctionVars)
        return Fail(QString("Переменных от %1 до %2").arg(MinFunctionVars).arg(MaxFunctionVars));
    if (text.trimmed().isEmpty())
        return Fail(form == FunctionForm::SetNumbers ? QString("Введите номера наборов, например 0, 1, 2, 5–7")
                                                     : QString("Введите столбец из %1 знаков 0 и 1").arg(1 << variables));
    FunctionReading r = form == FunctionForm::SetNumbers ? ReadSetNumbers(variables, text)
                                                         : ReadTruthColumn(variables, text);
    if (!r.message.isEmpty())
        return r;
    const int n = int(r.sets.size());
    // A column of zeros, or with a single 1, ends here.
    if (n < MinFunctionSets)
        return Fail(QString("Наборов: %1, а нужно не меньше %2 — в сетке от %2 до %3 конъюнкций")
                        .arg(n)
                        .arg(MinFunctionSets)
                        .arg(MaxFunctionSets));
    // Only a truth column can get this far with too many sets, since ReadSetNumbers stops at the
    // limit itself.
    if (n > MaxFunctionSets)
        return Fail(QString("Наборов: %1, а в сетке не больше %2 конъюнкций").arg(n).arg(MaxFunctionSets));
    // Repeated sets are entered again, as the grid allows; say so.
    std::map<uint32_t, int> seen;
    for (uint32_t s : r.sets)
        ++seen[s];
    // The map is ordered, so "7, 3, 7, 3" is reported as "3, 7".
    QStringList repeated;
    for (auto [s, k] : seen)
        if (k > 1)
            repeated << QString::number(s);
    // From here a message is a note and not an error.
    r.ok = true;
    if (!repeated.isEmpty())
        r.message = (repeated.size() == 1 ? QString("Набор %1 указан повторно") : QString("Наборы %1 указаны повторно"))
                        .arg(repeated.join(", ")) +
                    ": повторы войдут в СДНФ как отдельные конъюнкции";
    return r;
}
