#pragma once
#include <QLabel>

// A label whose fixed caption is drawn from a picture kept between starts, once the
// picture cache is on: a later start draws it without loading its face, which is most
// of what a caption costs the first frame. The picture is the label's own painting over
// a clear ground, so it looks exactly as the label would; at a ratio that puts the
// label between pixels, and while nothing is kept, the label paints as any other.
class KeptCaption : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString pictureName() const;
    void keepPicture();

    bool painting_ = false;  // painting into the kept picture
    bool keeping_ = false;   // a picture asked for after this frame
};
