#pragma once
// The frame of a list page: the record list with its three buttons above the
// details of the shown record, which scroll when the window is small. The
// details need the page's whole width in the smallest window, so the list
// sits above them.
#include <QString>

#include <functional>

class QAbstractItemModel;
class QPushButton;
class QTreeView;
class QVBoxLayout;
class QWidget;

namespace velmar {

struct TRecordListLayout {
    QTreeView* list = nullptr;          // "lvSourseIncomeInfo"
    QPushButton* add = nullptr;         // "Добавить источник выплат"
    QPushButton* edit = nullptr;        // "Редактировать источник выплат"
    QPushButton* remove = nullptr;      // "Удалить источник выплат"
    QVBoxLayout* buttons = nullptr;     // the three buttons, then a stretch; a page may add its own
    QWidget* details = nullptr;         // where the page puts its detail controls
    QVBoxLayout* form = nullptr;        // the layout of `details`
};

// Builds the frame on `page` over `model`. A double click or Enter on the list
// runs `onEdit`; `buttonPrefix` names the buttons (bnAdd<prefix>...).
TRecordListLayout BuildRecordListLayout(QWidget* page, QAbstractItemModel* model, const char* buttonPrefix,
                                        std::function<void()> onEdit);

} // namespace velmar
