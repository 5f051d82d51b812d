#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace orvella::bench {

// Repeated measurements of one quantity. On a shared machine a mean drifts with every other job; the
// median and the spread say more.
class Samples
{
public:
    void add(double value) { m_values.push_back(value); }
    void add(const Samples& more)
    {
        m_values.insert(m_values.end(), more.m_values.begin(), more.m_values.end());
    }
    bool empty() const { return m_values.empty(); }
    std::size_t size() const { return m_values.size(); }
    double median() const;
    double min() const;
    double max() const;
    double sum() const;
    // "12.3 (11.9 to 14.0)": the median, then the smallest and the largest.
    std::string describe(int decimals) const;

private:
    std::vector<double> m_values;
};

// One figure of the closing summary. Every figure is a ratio where lower is better and the target is its
// highest acceptable value, so a script can compare the two numbers of each line without knowing what the
// line measures.
struct Figure
{
    std::string name;
    std::string detail;
    double ratio = 0;
    double target = 0;
    bool measured = true;
};

void addFigure(Figure figure);
// A figure that could not be measured here, and why.
void addUnmeasured(const std::string& name, const std::string& why);

// Prints "<name>: <detail>; ratio <x> (target <y>)", one line per figure, in the order they were added;
// "<name>: not measured: <why>" for one that could not be measured.
void printFigures();

// Formats like printf, into a std::string.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

} // namespace orvella::bench
