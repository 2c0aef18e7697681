// The fields of the options card. Each keeps only what the user is editing; the values live in
// the controller, and a field is made anew under the rules of its kind (see needsRebuild).
#pragma once

#include <QStringList>
#include <QWidget>

#include "core/tool_definition.h"
#include "ui/context/app_context.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QMouseEvent;

namespace tessaline {

class OptionField : public QWidget {
  public:
    using QWidget::QWidget;
    // True when the field no longer fits the controller's state and must be made anew.
    virtual bool needsRebuild() const = 0;
    // Shows the controller's current state in a field that fits it.
    virtual void refresh() = 0;
};

// A drop-down of the columns of the option's input table: "(none)" first for an optional
// option, then one entry per column key, shown by its header (by the key when the header is
// empty). Made anew when the offered keys change.
class ColumnField : public OptionField {
  public:
    ColumnField(const AppContext& context, const OptionSpec& option, QWidget* parent = nullptr);
    bool needsRebuild() const override;
    void refresh() override;

  private:
    QStringList offeredKeys() const;

    const AppContext& context_;
    const OptionSpec& option_;
    QStringList keys_;  // the entries' keys, "" for "(none)"
    QComboBox* box_;
};

// A one-line text field whose every edit stores the trimmed text. Made anew when the number of
// loaded tables changes, and when the stored value is no longer what the field's text gives
// (the controller reset it).
class NumberField : public OptionField {
  public:
    NumberField(const AppContext& context, const OptionSpec& option, QWidget* parent = nullptr);
    bool needsRebuild() const override;
    void refresh() override {}

  private:
    const AppContext& context_;
    const OptionSpec& option_;
    std::size_t tableCount_;
    QLineEdit* edit_;
};

// A switch for a toggle option beside its label and help line: on stores the option's second
// choice, off its first. A click on the label or the help line toggles it too. Never made
// anew: it follows the stored value.
class ToggleField : public OptionField {
  public:
    ToggleField(const AppContext& context, const OptionSpec& option, QWidget* parent = nullptr);
    bool needsRebuild() const override { return false; }
    void refresh() override;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    const AppContext& context_;
    const OptionSpec& option_;
    QAbstractButton* switch_;
};

// The field for the option's kind.
OptionField* makeOptionField(const AppContext& context, const OptionSpec& option);

// Whether the option has a field now: a column option only once its input has a table, and
// the currency column, which only thorough checks read, only while they are chosen.
bool isOptionVisible(const AppController& controller, const OptionSpec& option);

}  // namespace tessaline
