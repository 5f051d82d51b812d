// The benchmark program's entry: the windows need a QApplication, which Google Benchmark's own main does
// not make. After the table come the figures, one line each, every one a ratio beside its target.
#include "Figures.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// The offscreen platform says of every window of a fixed size that it cannot pass the size on; said once
// per window, it buries the table.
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    orvella::bench::printFigures();
    return 0;
}
