#include "ui/input/option_fields.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "analysis/thorough/checks.h"
#include "core/text/unicode_text.h"
#include "ui/theme/text_styles.h"
#include "ui/widgets/combo_box.h"
#include "ui/widgets/switch_button.h"
#include "ui/widgets/text_label.h"

namespace tessaline {
namespace {

const QString kNoneEntry = QStringLiteral("(none)");

// The options only thorough checks read: the standard rules ignore them, and a field for one
// would suggest otherwise.
constexpr std::array<std::string_view, 1> kThoroughOnlyOptions{kCurrencyOption};

QLabel* labelOf(const AppContext& context, const OptionSpec& option, QWidget* control) {
    auto* label = makeLabel(context.text(option.label), {TextStyle::bodySmall, 600, "muted"});
    label->setBuddy(control);
    return label;
}

QLabel* hintOf(const AppContext& context, const OptionSpec& option) {
    if (option.hint.empty()) return nullptr;
    auto* hint = makeLabel(context.text(option.hint), {TextStyle::bodySmall, 400, "muted"});
    hint->setObjectName(QStringLiteral("optionHint"));
    return hint;
}

// The field's label above and its help line, when it has one, below the control.
void layOut(QWidget* field, const AppContext& context, const OptionSpec& option, QWidget* control) {
    auto* layout = new QVBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(labelOf(context, option, control));
    layout->addWidget(control);
    if (QLabel* hint = hintOf(context, option)) layout->addWidget(hint);
}

// The text as the option stores it: trimmed by the same rule as every cell.
std::string storedForm(const QString& text) { return std::string(trimText(text.toStdString())); }

const LoadedTable* inputTable(const AppController& controller, const OptionSpec& option) {
    const auto found = controller.tables().find(option.inputId);
    return found == controller.tables().end() ? nullptr : found->second.get();
}

}  // namespace

bool isOptionVisible(const AppController& controller, const OptionSpec& option) {
    const bool thoroughOnly = std::find(kThoroughOnlyOptions.begin(), kThoroughOnlyOptions.end(),
                                        option.id) != kThoroughOnlyOptions.end();
    if (thoroughOnly && checksModeOf(controller.options()) != ChecksMode::thorough) return false;
    return option.kind != OptionKind::column || inputTable(controller, option) != nullptr;
}

ColumnField::ColumnField(const AppContext& context, const OptionSpec& option, QWidget* parent)
    : OptionField(parent),
      context_(context),
      option_(option),
      box_(new ComboBox(context.theme.colors.onSurfaceVariant)) {
    setObjectName(QStringLiteral("option_") + plainText(option.id));
    box_->setObjectName(QStringLiteral("optionControl"));
    // Long headers are cut with an ellipsis instead of widening the panel.
    box_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box_->setMinimumContentsLength(8);
    box_->setPlaceholderText(context.text("Choose a column"));
    layOut(this, context, option, box_);
    keys_ = offeredKeys();
    const LoadedTable* table = inputTable(context.controller, option);
    for (int i = 0; i < keys_.size(); ++i) {
        if (keys_[i].isEmpty()) {
            box_->addItem(kNoneEntry);
            continue;
        }
        const int column = option.optional ? i - 1 : i;
        const QString header =
            table ? QString::fromStdString(table->headers()[static_cast<std::size_t>(column)])
                  : QString();
        box_->addItem(header.isEmpty() ? keys_[i] : header);
    }
    connect(box_, &QComboBox::activated, this, [this](int index) {
        context_.controller.setOption(std::string(option_.id), keys_.value(index).toStdString());
    });
    refresh();
}

QStringList ColumnField::offeredKeys() const {
    QStringList keys;
    if (option_.optional) keys << QString();
    if (const LoadedTable* table = inputTable(context_.controller, option_))
        for (const std::string& key : table->columnKeys()) keys << QString::fromStdString(key);
    return keys;
}

bool ColumnField::needsRebuild() const { return offeredKeys() != keys_; }

// The stored value's entry ("(none)" for an optional option without a value); else no entry,
// which reads "Choose a column": showing a column the run would not use would be a lie.
void ColumnField::refresh() {
    const auto value = context_.controller.options().find(option_.id);
    const QString current = value == context_.controller.options().end()
                                ? QString()
                                : QString::fromStdString(value->second);
    box_->setCurrentIndex(static_cast<int>(keys_.indexOf(current)));
}

NumberField::NumberField(const AppContext& context, const OptionSpec& option, QWidget* parent)
    : OptionField(parent),
      context_(context),
      option_(option),
      tableCount_(context.controller.tables().size()),
      edit_(new QLineEdit) {
    setObjectName(QStringLiteral("option_") + plainText(option.id));
    edit_->setObjectName(QStringLiteral("optionControl"));
    // A numeric keyboard that has a decimal point, where the platform has on-screen keyboards.
    edit_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    edit_->setAlignment(leadingAlignment());
    const auto value = context.controller.options().find(option.id);
    if (value != context.controller.options().end())
        edit_->setText(QString::fromStdString(value->second));
    layOut(this, context, option, edit_);
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        context_.controller.setOption(std::string(option_.id), storedForm(text));
    });
}

bool NumberField::needsRebuild() const {
    const AppController& controller = context_.controller;
    if (controller.tables().size() != tableCount_) return true;
    const auto value = controller.options().find(option_.id);
    const std::string stored = value == controller.options().end() ? std::string() : value->second;
    return stored != storedForm(edit_->text());
}

ToggleField::ToggleField(const AppContext& context, const OptionSpec& option, QWidget* parent)
    : OptionField(parent),
      context_(context),
      option_(option),
      switch_(new SwitchButton(context.theme.colors)) {
    setObjectName(QStringLiteral("option_") + plainText(option.id));
    switch_->setObjectName(QStringLiteral("optionControl"));
    switch_->setAccessibleName(context.text(option.label));
    // The label and the help line on the leading side, as in the other fields; the switch at
    // the trailing end, level with them.
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(6);
    texts->addWidget(labelOf(context, option, switch_));
    if (QLabel* hint = hintOf(context, option)) {
        switch_->setAccessibleDescription(hint->text());
        texts->addWidget(hint);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addLayout(texts, 1);
    layout->addWidget(switch_, 0, Qt::AlignVCenter);
    connect(switch_, &QAbstractButton::clicked, this, [this](bool on) {
        if (option_.choices.size() != 2) return;
        context_.controller.setOption(std::string(option_.id),
                                      std::string(option_.choices[on ? 1 : 0]));
    });
    refresh();
}

void ToggleField::refresh() {
    const auto value = context_.controller.options().find(option_.id);
    const bool on = option_.choices.size() == 2 && value != context_.controller.options().end() &&
                    value->second == option_.choices[1];
    switch_->setChecked(on);
}

// Presses on the texts (labels pass the mouse on) toggle the switch on release, as a click on
// a check box's text does.
void ToggleField::mousePressEvent(QMouseEvent* event) {
    event->setAccepted(event->button() == Qt::LeftButton);
}

void ToggleField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        switch_->click();
}

OptionField* makeOptionField(const AppContext& context, const OptionSpec& option) {
    switch (option.kind) {
        case OptionKind::column:
            return new ColumnField(context, option);
        case OptionKind::toggle:
            return new ToggleField(context, option);
        case OptionKind::number:
            break;
    }
    return new NumberField(context, option);
}

}  // namespace tessaline
