#include "Figures.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <numeric>

namespace orvella::bench {

namespace {

std::vector<Figure>& figures()
{
    static std::vector<Figure> all;
    return all;
}

} // namespace

double Samples::median() const
{
    if (m_values.empty())
        return 0;
    std::vector<double> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

double Samples::min() const
{
    return m_values.empty() ? 0 : *std::min_element(m_values.begin(), m_values.end());
}

double Samples::max() const
{
    return m_values.empty() ? 0 : *std::max_element(m_values.begin(), m_values.end());
}

double Samples::sum() const
{
    return std::accumulate(m_values.begin(), m_values.end(), 0.0);
}

std::string Samples::describe(int decimals) const
{
    return format("%.*f (%.*f to %.*f)", decimals, median(), decimals, min(), decimals, max());
}

void addFigure(Figure figure)
{
    figures().push_back(std::move(figure));
}

void addUnmeasured(const std::string& name, const std::string& why)
{
    figures().push_back({name, why, 0, 0, false});
}

void printFigures()
{
    for (const Figure& figure : figures()) {
        if (!figure.measured) {
            std::printf("%s: not measured: %s\n", figure.name.c_str(), figure.detail.c_str());
            continue;
        }
        // "1.2", "1.0", "1.25": two decimals at most, one at least.
        std::string target = format("%.2f", figure.target);
        if (target.back() == '0')
            target.pop_back();
        std::printf("%s: %s; ratio %.2f (target %s)\n", figure.name.c_str(), figure.detail.c_str(),
                    figure.ratio, target.c_str());
    }
    std::fflush(stdout);
}

std::string format(const char* pattern, ...)
{
    std::va_list arguments;
    va_start(arguments, pattern);
    std::va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    va_end(arguments);
    return text;
}

} // namespace orvella::bench
