// The LaTeX writer: a report's blocks in the full detail (as the documents hold them) as a
// LaTeX document for pdflatex — UTF-8 with T2A and babel's Russian; formulas in math mode with
// \overline over a negated variable; tables as tabular or, when long, longtable with its head
// repeated on each page, cut by columns where a page cannot hold them; the Karnaugh map as a
// TikZ picture with its groups (drawn by writers/MapPicture's painting code) and a legend; the
// dashes of a cube as separate marks. Every text is escaped: a title or a name cannot change
// the document. A fragment is the same body without the preamble, to go into a document of
// one's own; its first lines say which packages it needs.
#pragma once

#include "Report.h"

#include <span>
#include <string>
#include <vector>

namespace writers {

// Text as LaTeX text: every special character escaped, the program's own characters (∨, ¬,
// subscript digits, a bar over a letter, ✓ …) written as LaTeX writes them, anything the
// document's fonts do not have as «?».
std::string LatexText(const std::string& text);

// The blocks of the full detail as a LaTeX body (no preamble).
std::string BlocksLatex(std::span<const method::Block> blocks);

// A whole document (a preamble, `body`, \end{document}), `title` in its first comment, or, with
// `fragment`, the body after comments naming the packages it needs.
std::string LatexDocument(const std::string& title, const std::string& body, bool fragment);

// What the documents of a solution hold, in reading order: the opening, the truth table (the
// document's), each side's heading and parts.
std::vector<method::Block> DocumentBlocks(const method::Report& report);

}  // namespace writers
