// The lists page: a long list in a scroll view and an outline list, both logging what
// happens to them.
#pragma once

#include "DemoPage.h"

#include <memory>
#include <vector>

class BListItem;
class BListView;
class BOutlineListView;

class ListsPage : public DemoPage {
public:
    explicit ListsPage(BRect frame);
    ~ListsPage() override;

    void AttachedToWindow() override;
    void MessageReceived(BMessage* message) override;
    void Report() override;

private:
    BListView* fList;
    BOutlineListView* fOutline;
    std::vector<std::unique_ptr<BListItem>> fItems;
};
