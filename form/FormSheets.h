#pragma once
// What each page kind of the paper form shows: its fields as tables of line
// code, caption, place in the XML file and cell format. The layout engine
// (FormLayout.cpp) turns them into positioned cells; nothing here draws.
// Every field has a fixed number of cells (and rows), whatever the return
// holds: the blank's lines stay where they are.
#include <vector>

namespace velmar::form {

enum class Fmt {
    Text,   // characters as written in the file
    Money2, // roubles and kopecks: `cells` cells, a point, two cells
    Money,  // whole roubles
    Decimal, // a number: `cells` integer cells, a point, `fraction` cells
    Date,   // DD.MM.YYYY in cells 2 + 2 + 4
    Code,   // a code with points in the blank's shape "__.__.__": `cells` groups of two
    Share,  // a share "numerator/denominator": `cells` cells each side of the "/"
    Note,   // free text without cells (the recipient's name)
};

// A value's place: "Элемент/Вложенный@Атрибут" below the page's element;
// alternatives are separated by "|" ("СведФЛ1@ОКСМ|СведФЛ2@ОКСМ"). Paths that
// start with "#" are values of the form itself: "#pages" (the number of pages),
// "#recipient" (the recipient's name), "#attachments" (the attached sheets,
// left to the taxpayer: dashes).
struct Field {
    const char* code;  // line code ("010"), or "" where the blank has none
    const char* label; // caption printed beside the cells
    const char* path;
    Fmt fmt;
    int cells;         // Money2, Decimal: cells before the point
    int rows = 1;      // rows of cells of a text: the line and its continuation rows
    bool sameLine = false; // the next field follows on the same line
    int fraction = 0;  // Decimal: cells after the point
};

// A group of fields. With `each` set, the group is printed once for every
// element found by that path (in file order), and once with dashes when there
// is none: the blank's lines are there whatever the return holds.
struct Block {
    const char* each;
    const char* heading;
    std::vector<Field> fields;
};

// One page kind. `element` (below НДФЛ3) says whether the kind is present;
// with `perElement` every such element gets pages of its own, otherwise the
// kind's blocks read from НДФЛ3 itself.
struct SheetSpec {
    const char* kind;    // "Лист А", printed in the header
    const char* title;   // the sheet's heading
    const char* element;
    bool perElement;
    const char* rateAttribute; // the rate "(001)" beside the heading, or nullptr
    std::vector<Block> blocks;
};

// The title pages of the annual return (their fields read from Документ).
const std::vector<Block>& TitlePage1Blocks();
const std::vector<Block>& TitlePage2Blocks();
// The 4-НДФЛ form, one page (fields read from Документ).
const std::vector<Block>& EstimatedIncomeBlocks();
// Section 1, section 2 and sheets А-И of the annual return, in the form's order.
const std::vector<SheetSpec>& AnnualSheets();

} // namespace velmar::form
