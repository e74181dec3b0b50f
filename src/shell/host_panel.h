// The page area: the pages made so far stand in its layout, one shown at a time, filling the area.
#pragma once

#include <QFrame>

class HostPanel : public QFrame {
    Q_OBJECT
public:
    explicit HostPanel(QWidget* parent);
    // Puts a page into the area (hidden until shown).
    void AddPage(QWidget* page);
    // The least size every page put here fits in.
    QSize LeastPageSize() const { return leastPageSize_; }

signals:
    void leastPageSizeChanged(QSize size);

private:
    QSize leastPageSize_;
};
