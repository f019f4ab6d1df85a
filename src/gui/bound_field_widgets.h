// The number fields of a parameter dialog bound to its model's fields (dialogs/member_fields.h):
// each field gives typed text to the model and shows the model's text, and OK reads once more a
// field whose text the model has not taken, so that a refused number keeps the dialog open.
#pragma once

#include <QLabel>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "dialogs/member_fields.h"
#include "dialogs/param_dialogs.h"
#include "gui/dialog_controls.h"

namespace moshu {

class BoundFieldWidgets {
  public:
    // `take` gives a field's text to the model (the message that refuses it, or empty);
    // `text` is what the model shows in a field.
    using Take = std::function<std::u16string(int32_t id, std::u16string_view text)>;
    using Text = std::function<std::u16string(int32_t id)>;
    BoundFieldWidgets(Take take, Text text) : take_(std::move(take)), text_(std::move(text)) {}
    // The fields of a model with SetFieldText and FieldText; `shown` runs after every text the
    // model took (the dialog shows the model again).
    template <typename Model>
    static BoundFieldWidgets Of(Model& model, std::function<void()> shown) {
        return BoundFieldWidgets(
            [&model, shown](int32_t id, std::u16string_view text) {
                std::u16string error = model.SetFieldText(id, text);
                if (error.empty()) shown();
                return error;
            },
            [&model](int32_t id) { return model.FieldText(id); });
    }

    // The label and the field of one model field; `readOnly` for a field that only shows.
    NumberField* Make(const NumberFieldInfo& field, bool readOnly, QWidget* parent);
    NumberField* field(int32_t id) const;
    QLabel* label(int32_t id) const;

    // Every field shows the model's text.
    void Show();
    // On OK: the first enabled field whose text differs from the model's is read again; its
    // message (the field keeps the focus), or empty when every field was taken.
    std::u16string TakePending();
    // OK: TakePending, and its message told through `dialogs`; true when the dialog may close.
    bool ReadyToClose(ParamDialogs& dialogs);

  private:
    Take take_;
    Text text_;
    std::map<int32_t, std::pair<QLabel*, NumberField*>> fields_;
    std::vector<int32_t> order_;
};

}  // namespace moshu
