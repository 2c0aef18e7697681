// A layout that places its items side by side at their preferred sizes and starts a new line
// when the width runs out; lines run from the leading edge, so right to left in mirrored
// layouts.
#pragma once

#include <QLayout>
#include <QList>

namespace tessaline {

class FlowLayout : public QLayout {
  public:
    // spacing: the gap between items on a line and between lines.
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 8);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

  private:
    // Places the items in the rectangle when place is true; returns the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
    int gap_;
};

}  // namespace tessaline
