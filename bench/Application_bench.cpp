// The benchmark program's entry: the windows need a QApplication, which Google Benchmark's own main does
// not make. After the table come the figures, one line each, every one a ratio beside its target.
#include "Figures.h"
#include "FirstFrame.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// The offscreen platform says of every window of a fixed size that it cannot pass the size on; said once
// per window, child processes included, it buries the table.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], orvella::bench::kFirstFrameOption) == 0)
        return orvella::bench::firstFrameChild(QApplication::arguments().mid(2));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    orvella::bench::printFigures();
    return 0;
}
