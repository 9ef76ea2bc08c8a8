#pragma once
// A list page built the way the main window builds it, and the helpers the
// page tests share.
#include "GuiTestSupport.h"
#include "model/DeclClasses.h"
#include "pages/DictListDialog.h"
#include "pages/MaskedEdit.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace velmar::test {

template <class Page>
struct PageFixture {
    FakeServices services;
    ChangeCounter changes{&services};
    DeclarationSlot slot = std::make_unique<mTDeclaration>();
    QWidget window; // the container panel the page lives in
    std::unique_ptr<Page> page;

    Page& build() {
        page.reset();
        services.loading = true;
        page = std::make_unique<Page>(&window, slot, services);
        services.loading = false;
        return *page;
    }
    template <class T>
    T* find(const char* name) const {
        T* widget = page->template findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    TMaskedEdit* edit(const char* name) const { return find<TMaskedEdit>(name); }
};

// Selects the row of `code` in a dictionary dialog.
inline void chooseRow(TDictListDialog& dialog, const QString& code) {
    QTreeWidget* list = dialog.List();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == code) {
            list->setCurrentItem(list->topLevelItem(i));
            return;
        }
    qWarning("no row %s", qPrintable(code));
}

// The container bytes of a return.
inline QByteArray savedBytes(mTDeclaration& declaration) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("return.vx5"));
    declaration.SaveToFile(path.toStdString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Two failed saves must not compare equal as two empty files.
        QTest::qFail("the saved return cannot be read back", __FILE__, __LINE__);
        return {};
    }
    return file.readAll();
}

} // namespace velmar::test
