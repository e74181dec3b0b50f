// The host panel: a bordered panel that sizes itself around its child widgets and shows its caption
// while it is empty.
#pragma once

#include <QFrame>

class HostPanel : public QFrame {
    Q_OBJECT
public:
    explicit HostPanel(QWidget* parent);

signals:
    void resized();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FitToChildren();
};
