// A label that looks like a link (blue, hand cursor) and opens one fixed address when
// clicked; it takes no keyboard focus, so the window keeps every key.
#pragma once

#include <QLabel>
#include <QUrl>

namespace kit {

class LinkLabel : public QLabel {
    Q_OBJECT

public:
    // `text` is what the label shows, `target` what a click opens; the two are kept apart so
    // that changing the text can never change where the click goes.
    LinkLabel(const QString& text, const QUrl& target, QWidget* parent = nullptr);

    QUrl Target() const { return target; }

Q_SIGNALS:
    // After the address has been handed to the desktop.
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QUrl target;
    bool pressed = false;
};

}  // namespace kit
