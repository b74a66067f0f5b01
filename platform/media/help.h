// The help viewer: topics by context number, read from the "help" folder
// beside the executable ("<number>.html"; a short placeholder page where a
// topic has no page) and shown in a window of their own that stays usable
// while a modal window is open.
#pragma once

#include <QString>
#include <string>

namespace media {

// The folder the topics are read from, as the bytes of its path (default:
// the "help" folder in the one programFolder names).
std::string helpFolder();
void setHelpFolder(const std::string& folder);  // tests; empty restores the default
// The page of a topic: its file's text, or the placeholder.
QString helpPage(int topic);
// Shows the topic in the help window (created on first use) and raises it.
void showHelpTopic(int topic);
// Shows the help's contents page ("index.html"; the placeholder when the
// folder lacks it) the same way.
void showHelpContents();
// What lastHelpTopic() says after the contents page was shown.
constexpr int kHelpContents = -1;
// The topic shown last (0 before any); the help window is visible.
int lastHelpTopic();
bool helpWindowVisible();
void closeHelpWindow();

}  // namespace media
