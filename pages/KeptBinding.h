#pragma once
// A binding that writes a stored value back only when the user changed its
// field: a value the field cannot show (kopecks in a whole-rouble field, an
// amount with four decimals from an older file) survives a visit unchanged.
#include "model/Currency.h"
#include "pages/FieldBinding.h"

#include <QLineEdit>

#include <memory>
#include <type_traits>

namespace velmar {

template <class R, class V>
void BindKept(TFieldBinding<R>& binding, QLineEdit* field, V R::*member) {
    auto loaded = std::make_shared<QString>();
    binding.Bind(
        [=](const R& r) {
            field->clear();
            if constexpr (std::is_same_v<V, Currency>)
                binding::setAmount(field, r.*member);
            else
                binding::setNumber(field, r.*member);
            *loaded = field->text();
        },
        [=](R& r) {
            if (field->text() == *loaded)
                return;
            if constexpr (std::is_same_v<V, Currency>)
                binding::amount(field, r.*member);
            else
                r.*member = binding::number(field);
        });
}

} // namespace velmar
