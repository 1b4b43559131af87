/*
 * Turns report lines back into Report values and looks nodes up in them. take() gets one line at a
 * time and keeps the unfinished report in `building` from a frame line to the end line; lines
 * outside that span are dropped. Numbers are read as words, labels as the rest of the line, since
 * labels may hold spaces.
 */
#include "Report.hpp"

#include <sstream>
#include <tuple>

namespace {

const std::string prefix = "e2e: ";

Frame readFrame(std::istringstream& in) {
    Frame f;
    in >> f.x >> f.y >> f.width >> f.height;
    in.get(); // the space before the label
    return f;
}

std::string rest(std::istringstream& in) {
    std::string text;
    std::getline(in, text);
    return text;
}

std::pair<std::string, std::string> splitAtTab(const std::string& text) {
    auto tab = text.find('\t');
    if (tab == std::string::npos)
        return {text, ""};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

} // namespace

std::vector<const ReportNode*> Report::all(const std::string& role, const std::string& label) const {
    std::vector<const ReportNode*> found;
    // The pointers lead into `nodes`, so they hold only while this Report lives unchanged; a later
    // waitFor() can replace the one behind lastReport().
    for (const auto& n : nodes)
        if (n.role == role && n.label == label)
            found.push_back(&n);
    return found;
}

const ReportNode* Report::find(const std::string& role, const std::string& label) const {
    auto found = all(role, label);
    return found.size() == 1 ? found.front() : nullptr;
}

bool Report::hasTitle(const std::string& title) const {
    for (const auto& t : titles)
        if (t == title)
            return true;
    return false;
}

std::optional<Report> ReportReader::take(const std::string& line) {
    if (line.rfind(prefix, 0) != 0)
        return std::nullopt;
    std::istringstream in(line.substr(prefix.size()));
    std::string word;
    in >> word;
    if (word == "frame") {
        // A new frame discards a report whose end line did not come.
        building = Report{};
        in >> building->number;
    }
    if (!building)
        return std::nullopt;
    building->text += line + "\n";
    if (word == "title") {
        in.get();
        building->titles.push_back(rest(in));
    } else if (word == "node") {
        ReportNode n;
        in >> n.layer >> n.role;
        n.frame = readFrame(in);
        std::tie(n.label, n.value) = splitAtTab(rest(in));
        building->nodes.push_back(std::move(n));
    } else if (word == "alert") {
        in.get();
        auto [title, message] = splitAtTab(rest(in));
        building->alert = ReportAlert{title, message, {}};
    } else if (word == "alert-button" && building->alert) {
        // Read before the call below: both readings advance the same stream, and the order of
        // evaluating function arguments is not fixed.
        Frame f = readFrame(in);
        building->alert->buttons.emplace_back(rest(in), f);
    } else if (word == "animating") {
        building->animating = true;
    } else if (word == "end") {
        auto done = std::move(building);
        // A moved-from optional still counts as holding a value; without the reset, lines after
        // the end would be collected too.
        building.reset();
        return done;
    }
    return std::nullopt;
}
