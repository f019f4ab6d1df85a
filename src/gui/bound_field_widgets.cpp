/*
 * Builds and tracks the labelled number fields of a parameter dialog. Make creates each label and
 * field, stores them in a map keyed by the model field's id, and records the id in order_ in
 * creation order. Every field passes its typed text to take_ together with its id. Show refills
 * all fields from text_, and TakePending walks order_ so that the first refused text is the one
 * reported.
 */
#include "gui/bound_field_widgets.h"

namespace moshu {

NumberField* BoundFieldWidgets::Make(const NumberFieldInfo& bound, bool readOnly, QWidget* parent) {
    const int32_t id = bound.id;
    auto* label = new QLabel(Q(bound.caption), parent);
    auto* field = Named(
        new NumberField([this, id](std::u16string_view text) { return take_(id, text); }, parent),
        bound.caption, id);
    label->setBuddy(field);
    if (readOnly) {
        // A derived size: legible, but plainly not a place to type.
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        // A read-only field takes the window colour as its base, so it looks like background
        // rather than an edit box.
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        field->setPalette(palette);
    }
    field->setMaximumWidth(90);
    // Making a field twice with the same id replaces the map entry but appends the id to order_
    // again.
    fields_[id] = {label, field};
    order_.push_back(id);
    return field;
}

NumberField* BoundFieldWidgets::field(int32_t id) const {
    const auto found = fields_.find(id);
    return found == fields_.end() ? nullptr : found->second.second;
}

QLabel* BoundFieldWidgets::label(int32_t id) const {
    const auto found = fields_.find(id);
    return found == fields_.end() ? nullptr : found->second.first;
}

void BoundFieldWidgets::Show() {
    for (const auto& [id, widgets] : fields_)
        widgets.second->Show(text_(id));
}

std::u16string BoundFieldWidgets::TakePending() {
    for (int32_t id : order_) {
        // The id comes from order_, so operator[] always finds an entry and never inserts an empty
        // one.
        NumberField* field = fields_[id].second;
        if (field->isReadOnly() || !field->isEnabled()) continue;
        if (std::u16string error = field->TakeTyped(text_(id)); !error.empty()) return error;
    }
    // Once every field has been taken, each one shows the model's own text again.
    Show();
    return {};
}

bool BoundFieldWidgets::ReadyToClose(ParamDialogs& dialogs) {
    const std::u16string error = TakePending();
    if (error.empty()) return true;
    dialogs.Tell(error);
    return false;
}

}  // namespace moshu
