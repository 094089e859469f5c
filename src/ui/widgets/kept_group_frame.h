#pragma once
class QGroupBox;

// Fusion draws an untitled group box's frame from a PNG in Qt's resources, decoded at
// its first use: the decoder and every image-format plugin Qt has come with it, about a
// millisecond of the first frame. Once the picture cache is on, the frame is drawn
// from that picture kept between starts, as Fusion draws it; under any other style, or
// where Qt has no such picture, the style draws it as ever.
void keepGroupFrame(QGroupBox* box);
