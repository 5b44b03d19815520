/*
 * Builds the text of a function's file and reads such a file back, reporting failures in the
 * returned value. ReadFunctionFile checks the path, reads a bounded number of bytes and hands them
 * to ReadFunctionFileText, which sorts the lines into a function and an answer and only then
 * parses them. The function comes first because its variable count is needed to read the answer.
 * Positions are counted from 1 in code points of the whole line, so errors found inside a value
 * are shifted by its offset.
 */
#include "FunctionFile.h"

#include "Answer.h"
#include "AtomicFile.h"
#include "Characters.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

namespace files {

namespace {

using method::Text;

// "Непонятная запись …" → "непонятная запись …", to follow «строка 2, позиция 5: ».
std::string LowerFirst(const std::string& m)
{
    Text t = method::Decode(m);
    // Adding 0x20 turns А–Я (U+0410–U+042F) into а–я, just as it does for Latin capitals; a
    // message that starts with « or a digit stays as it is.
    if (!t.empty() && ((t[0] >= 0x410 && t[0] <= 0x42F) || (t[0] >= 'A' && t[0] <= 'Z')))
        t[0] += 0x20;
    return method::Utf8(t);
}

FunctionFile Fail(size_t line, size_t position, const std::string& message)
{
    // ok keeps its default of false, so filling in the message is enough to mark the failure.
    FunctionFile f;
    f.message = "строка " + std::to_string(line) + ", позиция " + std::to_string(position) + ": " + LowerFirst(message);
    return f;
}

bool Blank(const Text& t)
{
    // Empty text counts as blank, so a missing answer and one made of blanks are treated alike.
    for (char32_t c : t)
        if (!method::IsBlank(c))
            return false;
    return true;
}

size_t FirstNonBlank(const Text& t, size_t from)
{
    // Without a non-blank character the result is t.size(), which callers compare with the size to
    // recognise a blank line.
    while (from < t.size() && method::IsBlank(t[from]))
        ++from;
    return from;
}

// The name before the colon, blanks trimmed, in lower case (Cyrillic and Latin).
Text Name(const Text& line, size_t colon)
{
    size_t b = FirstNonBlank(line, 0), e = colon;
    while (e > b && method::IsBlank(line[e - 1]))
        --e;
    Text name = line.substr(b, e - b);
    for (char32_t& c : name)
        if ((c >= 0x410 && c <= 0x42F) || (c >= 'A' && c <= 'Z'))
            c += 0x20;
        else if (c == 0x401)
            c = 0x451;
    return name;
}

// Where in `value` (from `offset` of its line) the item a reader's message quotes stands: the
// first «…» of the message, found in the value; else the value's first character.
size_t QuotedPosition(const std::string& message, const Text& line, size_t offset)
{
    const Text m = method::Decode(message);
    // «Номер 9 вне диапазона …»: the number, as an item of its own.
    if (m.rfind(U"Номер ", 0) == 0) {
        // 6 is the length of "Номер " with its space. If no space follows the number, the count
        // wraps to a huge value and substr takes the rest of the message.
        const Text number = m.substr(6, m.find(U' ', 6) - 6);
        for (size_t at = line.find(number, offset); !number.empty() && at != Text::npos; at = line.find(number, at + 1)) {
            // A match counts only when no digit touches it. For number 9 in "функция: 3: 19, 9"
            // the 9 inside 19 is passed over and the one at index 16 gives position 17.
            const auto apart = [&](size_t i) { return i >= line.size() || !(line[i] >= U'0' && line[i] <= U'9'); };
            if (apart(at + number.size()) && (at == 0 || apart(at - 1)))
                return at + 1;
        }
    }
    const size_t open = m.find(U'«');
    const size_t close = open == Text::npos ? Text::npos : m.find(U'»', open + 1);
    if (close != Text::npos) {
        Text item = m.substr(open + 1, close - open - 1);
        // A closing … is not expected in the line itself, so it is dropped and the part before it
        // is searched for.
        if (!item.empty() && item.back() == U'…')
            item.pop_back();
        const size_t at = item.empty() ? Text::npos : line.find(item, offset);
        if (at != Text::npos)
            return at + 1;
    }
    // With nothing after the colon this points just past the end: "функция:" has 8 characters and
    // gives position 9.
    return std::min(FirstNonBlank(line, offset), line.size()) + 1;
}

const char* const Expected = ": ожидается «функция: 4: 1, 3; d: 7» или «ответ: …»";

}  // namespace

std::string FunctionFileText(const std::string& function, const std::string& answer)
{
    std::string text = "# zvl: функция для программы «Мак-Класки»\nфункция: " + function + "\n";
    if (!Blank(method::Decode(answer)))
        text += "ответ: " + answer + "\n";
    return text;
}

std::string FunctionFileText(const method::Function& f, const std::string& answer)
{
    return FunctionFileText(method::FunctionText(f), answer);
}

std::string GridFunctionText(int vars, const std::vector<uint32_t>& sets)
{
    return std::to_string(vars) + ": " + method::SetNumbersText(sets);
}

FunctionFile ReadFunctionFileText(const std::string& bytes)
{
    // Lines, each with its number; a line is read as code points, its positions count them.
    std::optional<std::pair<size_t, Text>> function, answer;
    // Blank lines and comments are counted too, so the number matches what an editor shows.
    size_t number = 0, start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        ++number;
        std::string_view raw(bytes.data() + start, end - start);
        // Moved on before the checks, so the continue below cannot repeat a line. After a last
        // line without a newline, start passes the size and the loop ends.
        start = end + 1;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        size_t bad = 0;
        Text line = method::Decode(raw, &bad);
        if (bad != Text::npos)
            return Fail(number, bad + 1, "не текст в кодировке UTF-8");
        // Overwritten rather than erased, so the length of the line and the positions in it do not
        // change.
        if (number == 1 && !line.empty() && line[0] == 0xFEFF)
            line[0] = U' ';  // the byte-order mark an editor may put first
        const size_t first = FirstNonBlank(line, 0);
        if (first == line.size() || line[first] == U'#')
            continue;
        // The first colon ends the name; later ones belong to the value, as in "функция: 4: 1, 3".
        // A line without a colon gets an empty name, which matches neither slot and is refused
        // below.
        const size_t colon = line.find(U':');
        const Text name = colon == Text::npos ? Text() : Name(line, colon);
        auto* slot = name == U"функция" ? &function : name == U"ответ" ? &answer : nullptr;
        if (!slot)
            return Fail(number, first + 1, "непонятная строка " + method::Quoted(line.substr(first)) + Expected);
        // A repeated line is an error even if its text is the same; neither the first nor the last
        // silently wins.
        if (*slot)
            return Fail(number, first + 1,
                        "«" + method::Utf8(name) + "» второй раз (первый раз — в строке " + std::to_string((*slot)->first) +
                            ")");
        *slot = std::pair(number, line);
    }
    if (!function)
        return Fail(number + 1, 1, "нет строки «функция: …», например «функция: 4: 1, 3; d: 7»");

    FunctionFile out;
    const auto& [fLine, fText] = *function;
    const size_t fOffset = fText.find(U':') + 1;
    out.reading = method::ReadFunctionText(method::Utf8(fText.substr(fOffset)));
    if (!out.reading.ok)
        return Fail(fLine, QuotedPosition(out.reading.message, fText, fOffset), out.reading.message);
    if (answer) {
        const auto& [aLine, aText] = *answer;
        const size_t aOffset = aText.find(U':') + 1;
        const Text value = aText.substr(aOffset);
        if (!Blank(value)) {
            const std::string utf8 = method::Utf8(value);
            // The answer is checked against the function's variable count, so this works whichever
            // of the two lines comes first in the file.
            const method::AnswerReading a = method::ReadAnswer(utf8, out.reading.function.vars);
            if (!a.ok) {
                // The reader's own "позиция N: " gives way to the line's.
                std::string m = a.message;
                const size_t colon = m.find(": ");
                if (m.rfind("позиция ", 0) == 0 && colon != std::string::npos)
                    m = m.substr(colon + 2);
                // errorPosition counts within the value, so adding the offset gives the place in
                // the line: for "ответ: x9" the offset is 6, and an error at 2 becomes position 8.
                // A position of 0 is raised to 1, the value's first character.
                return Fail(aLine, aOffset + std::max<size_t>(a.errorPosition, 1), m);
            }
            const size_t b = FirstNonBlank(value, 0);
            size_t e = value.size();
            while (e > b && method::IsBlank(value[e - 1]))
                --e;
            out.answer = method::Utf8(value.substr(b, e - b));
        }
    }
    out.ok = true;
    return out;
}

FunctionFile ReadFunctionFile(const QString& path)
{
    FunctionFile f;
    const std::string shown = "«" + path.toStdString() + "»";
    QFile file(path);
    const QFileInfo info(path);
    if (info.isDir()) {
        f.message = "файл " + shown + " — это папка";
        return f;
    }
    // A pipe, a device or a socket would keep the window waiting for bytes that may never come.
    if (info.exists() && !info.isFile()) {
        f.message = "файл " + shown + " — не обычный файл";
        return f;
    }
    // Cleared so that a value left by an earlier call is not reported as the reason; if it is
    // still 0 after a failed open, Qt's own text is used.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        f.message = "файл " + shown + " не открыть: " + (errno ? SystemErrorText(errno) : file.errorString().toStdString());
        return f;
    }
    // One byte beyond the limit is enough to tell a file that is too large from one of exactly
    // MaxFileBytes, without reading the rest.
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes) {
        f.message = "файл " + shown + " больше 1 МиБ: это не файл функции";
        return f;
    }
    // A failed read can return an empty or short array, so the error is checked before the bytes
    // are parsed as a whole file.
    if (file.error() != QFileDevice::NoError) {
        f.message = "файл " + shown + " не прочитать: " + file.errorString().toStdString();
        return f;
    }
    f = ReadFunctionFileText(bytes.toStdString());
    // The text reader knows no path, so the file's name is put before its "строка …, позиция …".
    if (!f.ok)
        f.message = "файл " + shown + ", " + f.message;
    return f;
}

bool WriteFunctionFile(const QString& path, const std::string& text, QString& error)
{
    return WriteFileAtomically(path, QByteArray::fromStdString(text), error);
}

}  // namespace files
