#include "pages/RecordListLayout.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace velmar {
namespace {

// Enter on the list acts like a double click: it edits the record.
class EnterFilter : public QObject {
public:
    EnterFilter(QObject* parent, std::function<void()> onEnter) : QObject(parent), onEnter_(std::move(onEnter)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                onEnter_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onEnter_;
};

} // namespace

TRecordListLayout BuildRecordListLayout(QWidget* page, QAbstractItemModel* model, const char* buttonPrefix,
                                        std::function<void()> onEdit) {
    TRecordListLayout result;
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(8, 8, 8, 8);
    auto* splitter = new QSplitter(Qt::Vertical, page);
    outer->addWidget(splitter);

    auto* top = new QWidget(splitter);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    result.list = new QTreeView(top);
    result.list->setObjectName(QStringLiteral("lvSourseIncomeInfo"));
    result.list->setRootIsDecorated(false);
    result.list->setMinimumWidth(120);
    result.list->setUniformRowHeights(true);
    result.list->setSelectionMode(QAbstractItemView::SingleSelection);
    result.list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    result.list->setModel(model);
    result.list->installEventFilter(new EnterFilter(page, onEdit));
    QObject::connect(result.list, &QTreeView::doubleClicked, page, [onEdit] { onEdit(); });
    topLayout->addWidget(result.list, 1);
    auto* buttons = new QVBoxLayout;
    const QString prefix = QLatin1String(buttonPrefix);
    auto button = [&](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, top);
        b->setObjectName(name + prefix);
        buttons->addWidget(b);
        return b;
    };
    result.add = button(QStringLiteral("Добавить источник выплат"), QStringLiteral("bnAdd"));
    result.edit = button(QStringLiteral("Редактировать источник выплат"), QStringLiteral("bnEdit"));
    result.remove = button(QStringLiteral("Удалить источник выплат"), QStringLiteral("bnDelete"));
    buttons->addStretch(1);
    topLayout->addLayout(buttons);
    result.buttons = buttons;

    auto* scroll = new QScrollArea(splitter);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    result.details = new QWidget(scroll);
    scroll->setWidget(result.details);
    result.form = new QVBoxLayout(result.details);
    result.form->setContentsMargins(4, 0, 4, 0);

    splitter->addWidget(top);
    splitter->addWidget(scroll);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    // The list keeps a few rows; the details take the rest.
    splitter->setSizes({130, 10000});
    return result;
}

} // namespace velmar
