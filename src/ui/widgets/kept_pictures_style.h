#pragma once
class QAbstractButton;
class QGroupBox;

// Parts of the first frame drawn from pictures kept between starts, once the picture
// cache is on, each the same image the style would draw; under any other style than
// the one they were checked against, and at a ratio that puts them between pixels, the
// style draws them as ever.

// Fusion draws an untitled group box's frame from a PNG in Qt's resources, decoded at
// its first use (the decoder and every image-format plugin Qt has come with it), and
// measures the missing title in a bold face first: together about a millisecond.
void keepGroupFrame(QGroupBox* box);

// A button's caption and icon, as the style lays them out: shaping and rasterizing its
// text in its face is most of what a button costs the first frame. Only the caption at
// rest is kept (not hovered or pressed), so nothing is written while it is used.
void keepButtonLabel(QAbstractButton* button);
