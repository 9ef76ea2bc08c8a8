#pragma once
// Load and SaveData of a page share one table that binds each control to its
// field, so that a field cannot be loaded one way and saved another. `R` is
// the record the controls show (the return, the taxpayer, one source...).
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QLineEdit;

namespace velmar {

// Only declared: moc reads page headers that include this one and cannot
// parse the money type's headers.
class Currency;

namespace binding {
// The conversions the bindings below use; an empty number or amount is 0.
void setText(QLineEdit* edit, const std::string& value);
std::string text(const QLineEdit* edit);
void setNumber(QLineEdit* edit, int32_t value);
int32_t number(const QLineEdit* edit);
void setAmount(QLineEdit* edit, Currency value);
// False for a text that is no amount: the field keeps its value then.
bool amount(const QLineEdit* edit, Currency& value);
void setChecked(QAbstractButton* button, bool checked);
bool checked(const QAbstractButton* button);
} // namespace binding

template <class R>
class TFieldBinding {
public:
    using Load = std::function<void(const R&)>;
    using Save = std::function<void(R&)>;

    // Any pair of conversions, for a control whose loading runs page rules
    // or whose saving depends on its state.
    void Bind(Load load, Save save) { entries_.push_back({std::move(load), std::move(save)}); }

    void Text(QLineEdit* edit, std::string R::*field) {
        Bind([=](const R& r) { binding::setText(edit, r.*field); }, [=](R& r) { r.*field = binding::text(edit); });
    }
    void Number(QLineEdit* edit, int32_t R::*field) {
        Bind([=](const R& r) { binding::setNumber(edit, r.*field); },
             [=](R& r) { r.*field = binding::number(edit); });
    }
    void Amount(QLineEdit* edit, Currency R::*field) {
        Bind([=](const R& r) { binding::setAmount(edit, r.*field); },
             [=](R& r) { binding::amount(edit, r.*field); });
    }
    template <class Flag>
    void Check(QAbstractButton* box, Flag R::*field) {
        Bind([=](const R& r) { binding::setChecked(box, r.*field != 0); },
             [=](R& r) { r.*field = binding::checked(box) ? 1 : 0; });
    }
    // What a group of radio buttons saves for a stored code that no button has.
    enum class Unmatched {
        SaveFallback, // the fallback's code: the page mends such a value
        Keep,         // the stored code, while the user leaves the fallback checked
    };
    // A group of radio buttons, one per stored code. A stored code no button
    // has shows as `fallback` and is saved as `unmatched` says: `Keep` means a
    // visit never rewrites a value the page cannot show, and the whole-return
    // check is the one to complain about it. `select` checks a button the way
    // the page wants (running its click rule); by default it is simply checked.
    template <class Code>
    void Choice(std::vector<std::pair<QAbstractButton*, Code>> buttons, Code R::*field, QAbstractButton* fallback,
                std::function<void(QAbstractButton*)> select = {}, Unmatched unmatched = Unmatched::SaveFallback) {
        // Set on load when the stored code matched no button.
        auto keepStored = std::make_shared<bool>(false);
        Bind(
            [=](const R& r) {
                QAbstractButton* chosen = fallback;
                *keepStored = unmatched == Unmatched::Keep;
                for (const auto& [button, code] : buttons)
                    if (code == r.*field) {
                        chosen = button;
                        *keepStored = false;
                    }
                if (select)
                    select(chosen);
                else
                    binding::setChecked(chosen, true);
            },
            [=](R& r) {
                if (*keepStored && binding::checked(fallback))
                    return;
                for (const auto& [button, code] : buttons)
                    if (binding::checked(button)) {
                        r.*field = code;
                        return;
                    }
                for (const auto& [button, code] : buttons)
                    if (button == fallback)
                        r.*field = code;
            });
    }

    void LoadFrom(const R& record) const {
        for (const Entry& entry : entries_)
            entry.load(record);
    }
    void SaveTo(R& record) const {
        for (const Entry& entry : entries_)
            entry.save(record);
    }

private:
    struct Entry {
        Load load;
        Save save;
    };
    std::vector<Entry> entries_;
};

} // namespace velmar
