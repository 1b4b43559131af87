#pragma once

#include <optional>
#include <string>
#include <vector>

// One layout report of the app's window, as the e2e app writes it (see LayoutReport.hpp).
struct Frame {
    double x = 0, y = 0, width = 0, height = 0;
    double centerX() const { return x + width / 2; }
    double centerY() const { return y + height / 2; }
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

struct ReportNode {
    std::string layer; // "tree" or "sheet"
    std::string role;  // text, image, button, link, textField, secureField, textEditor, datePicker, view
    Frame frame;
    std::string label; // text, image name, placeholder, control label or accessibility identifier
    std::string value; // a field's text
};

struct ReportAlert {
    std::string title;
    std::string message;
    std::vector<std::pair<std::string, Frame>> buttons;
};

struct Report {
    int number = 0;
    std::vector<std::string> titles;
    std::vector<ReportNode> nodes;
    std::optional<ReportAlert> alert;
    bool animating = false; // frames are final, but the picture is still moving

    // Nodes with this role and label, in tree order (sheets last).
    std::vector<const ReportNode*> all(const std::string& role, const std::string& label) const;
    // The only such node, or null when there is none or more than one.
    const ReportNode* find(const std::string& role, const std::string& label) const;
    bool has(const std::string& role, const std::string& label) const { return !all(role, label).empty(); }
    bool hasTitle(const std::string& title) const;
    // The report's lines as written, for failure messages.
    std::string text;
};

// Collects report lines; other lines of the program (its console) are kept apart.
class ReportReader {
public:
    // Takes one line of output; returns a report when the line completes one.
    std::optional<Report> take(const std::string& line);

private:
    std::optional<Report> building;
};
