#pragma once
class QAbstractButton;
class QGroupBox;

// Parts of the first frame drawn from pictures kept between starts, once the picture
// cache is on, each the same image the style would draw; under any other style than
// the one they were checked against, and at a ratio that puts them between pixels, the
// style draws them as ever.

// An untitled group box: Fusion draws its frame from a PNG in Qt's resources, decoded at
// its first use (the decoder and every image-format plugin Qt has come with it), scaled
// to the box, after measuring the missing title in a bold face: about a millisecond.
void keepGroupFrame(QGroupBox* box);

// A button at rest, its bevel, caption and icon: shaping and rasterizing the caption in
// its face and painting the bevel's gradient are what a button costs the first frame.
// Only the button at rest is kept (not hovered or pressed), so nothing is written
// while it is used.
void keepButtonLabel(QAbstractButton* button);
