// A widget showing one reward picture centred at its own size, clipped to the widget, over
// whatever lies beneath it; used for the main window's picture area and in the viewer.
#pragma once

#include <QImage>
#include <QWidget>

namespace rewards {

class PictureView : public QWidget {
    Q_OBJECT

public:
    explicit PictureView(QWidget* parent = nullptr);

    // Keeps its own copy of the image and repaints.
    void SetPicture(const QImage& image);
    const QImage& Picture() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture;
};

}  // namespace rewards
