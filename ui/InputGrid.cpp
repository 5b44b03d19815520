// The SDNF input grid: one row of literal cells per conjunction, in step with SdnfTerms.
#include "UnitZVL.h"

#include "Alloc.h"

#include <algorithm>

using namespace vcl;

// Null while there is no grid. Indexed [row][column], column 0 being x1, which is the highest bit
// of the row's Value.
TLabGrid SdnfLabs = nullptr;

void BuildSdnfGrid()
{
    SdnfTerms = NewArray<TTerm>(KolKon);
    for (int i = 0; i < KolKon; ++i) {
        // With KolPer = 3 this is 0b111 = 7. Value starts with the same bits set, to agree with
        // the blank bars of new cells: a set bit is a plain x, a cleared one a barred x.
        SdnfTerms[i].Mask = (1u << KolPer) - 1;
        SdnfTerms[i].Value = (1u << KolPer) - 1;
    }
    SdnfLabs = NewArray<TLab**>(KolKon);
    for (int i = 0; i < KolKon; ++i) {
        SdnfLabs[i] = NewArray<TLab*>(KolPer);
        for (int j = 0; j < KolPer; ++j) {
            TLab* cell = NewCell(Form1->PanelSDNF, i, j);
            SdnfLabs[i][j] = cell;
            cell->SetTop(30 * i + 12);
            cell->SetLeft(23 * j + 33);
        }
    }
    if (KolPer != 0 && KolKon != 0)
        Form1->PanelSDNF->SetHeight(SdnfLabs[KolKon - 1][KolPer - 1]->GetTop() + 80);
}

// rows and columns must be the counts the grid was built with, so a grid has to go before KolKon,
// KolPer or PrimeCount change. Null cells are skipped, which lets a partly filled row be freed
// too.
void FreeLabGrid(TLabGrid& grid, uint8_t rows, uint8_t columns)
{
    if (!grid)
        return;
    for (int i = 0; i < rows; ++i) {
        if (!grid[i])
            continue;
        for (int j = 0; j < columns; ++j) {
            if (grid[i][j]) {
                delete grid[i][j];
                grid[i][j] = nullptr;
            }
        }
        delete[] grid[i];
        grid[i] = nullptr;
    }
    delete[] grid;
    grid = nullptr;
}

void FreeSdnf()
{
    FreeArray(SdnfTerms);
    FreeLabGrid(SdnfLabs, KolKon, KolPer);
}

void TForm1::Label1Click(TObject* Sender)
{
    auto* letter = dynamic_cast<TLX*>(Sender);
    if (!letter)
        return;
    uint8_t r = static_cast<uint8_t>(letter->Row);
    uint8_t c = static_cast<uint8_t>(letter->Col);
    // Only the input grid's letters, only while the grid takes input.
    if (!SdnfTerms || r >= KolKon || c >= KolPer || !PanelSDNF->Enabled() || !Enabled())
        return;
    // Result cells are TLX letters with rows and columns of their own and the same click handler,
    // so the position alone doesn't prove the letter belongs to this grid.
    if (!SdnfLabs || !SdnfLabs[r] || !SdnfLabs[r][c] || SdnfLabs[r][c]->Letter != letter)
        return;
    if (letter->Bar->Caption() == "_") {
        letter->Bar->SetCaption(" ");
        SetBit(SdnfTerms[r].Value, uint8_t(KolPer - c - 1), 1);
    } else {
        letter->Bar->SetCaption("_");
        SetBit(SdnfTerms[r].Value, uint8_t(KolPer - c - 1), 0);
    }
}

std::vector<uint32_t> GridValues()
{
    std::vector<uint32_t> values;
    for (int i = 0; SdnfTerms && SdnfLabs && i < KolKon; ++i)
        values.push_back(SdnfTerms[i].Value & ((1u << KolPer) - 1));
    return values;
}

void RestoreBars(const std::vector<uint32_t>& values, int vars)
{
    const int rows = std::min(int(values.size()), int(KolKon));
    const int columns = std::min(vars, int(KolPer));
    for (int r = 0; SdnfTerms && SdnfLabs && r < rows; ++r)
        for (int c = 0; SdnfLabs[r] && c < columns; ++c) {
            // Reads with the old width and writes with the new one: 0b101 of 3 variables has a bar
            // on x2 (bit 1), which in a grid of 4 clears bit 2. Bits are cleared here but not set,
            // so the grid must be freshly built.
            TLab* cell = SdnfLabs[r][c];
            if (!cell || (values[r] >> (vars - 1 - c)) & 1)
                continue;
            cell->BarLabel->SetCaption("_");
            SetBit(SdnfTerms[r].Value, uint8_t(KolPer - c - 1), 0);
        }
}
