// The floor for the record window: the window showing one line of Japanese, where F2
// opens a Qt Charts dialog of the record window's size drawing POINTS daily points in
// LINES lines over a date axis, antialiased as the record window draws, its axes and
// legend named in Japanese, and a close button; Escape closes it.
//   bench_floor_chart_window POINTS LINES
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cstdlib>

namespace {

void openChart(QWidget* over, int points, int lines) {
    QDialog dialog(over);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    dialog.setFont(font);
    dialog.setWindowTitle(QStringLiteral("きろく"));
    dialog.resize(690, 560);
    auto* layout = new QVBoxLayout(&dialog);
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("yyyy/M/d"));
    x->setTitleText(QStringLiteral("日付（2015年〜2024年）"));
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("タイム（秒）"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    const qint64 noon = QDateTime(QDate(2020, 1, 1), QTime(12, 0)).toMSecsSinceEpoch();
    const int perLine = lines > 0 ? points / lines : 0;
    for (int l = 0; l < lines; ++l) {
        auto* series = new QLineSeries;
        series->setName(l % 2 ? QStringLiteral("カナで入力（日ごとのベスト）")
                              : QStringLiteral("英数で入力（日ごとのベスト）"));
        QList<QPointF> line;
        line.reserve(perLine);
        quint32 r = 7u + quint32(l);
        for (int i = 0; i < perLine; ++i) {
            r = r * 1103515245u + 12345u;
            line.append(QPointF(double(noon + qint64(i) * 86400000), 40 + 20 * l + int(r >> 16) % 15));
        }
        series->replace(line);
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    x->setRange(QDateTime::fromMSecsSinceEpoch(noon),
                QDateTime::fromMSecsSinceEpoch(noon + qint64(perLine) * 86400000));
    y->setRange(0, 100);
    auto* view = new QChartView(chart);
    view->setRenderHints(QPainter::Antialiasing);
    layout->addWidget(view);
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"));
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    dialog.exec();
}

class Window : public QLabel {
public:
    Window(int points, int lines)
        : QLabel(QStringLiteral("一文字を順番に出題します")), points_(points), lines_(lines) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F2) openChart(this, points_, lines_);
        QLabel::keyPressEvent(event);
    }

private:
    int points_;
    int lines_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window(argc > 1 ? std::atoi(argv[1]) : 0, argc > 2 ? std::atoi(argv[2]) : 1);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    window.setFont(font);
    window.setWindowTitle(QStringLiteral("floor with a chart"));
    window.setFixedSize(575, 384);
    window.show();
    return app.exec();
}
