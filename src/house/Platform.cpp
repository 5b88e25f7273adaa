#include "house/Platform.hpp"

#include <algorithm>

#include "house/IFallStairs.hpp"
#include "house/IStairs.hpp"
#include "house/ManagerPlatforms.hpp"

namespace vastyn {
namespace {

// A drop leads down to where the faller lands; its pair holds -1 there.
int lowerOf(const IStairs& s) {
    if (s.fall()) {
        if (IFallStairs* f = s.getIFallStairs()) return f->fallPlatform();
    }
    return s.getPlatforms().x;
}

int upperOf(const IStairs& s) { return s.getPlatforms().y; }

bool contains(const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); }

// Reaching `to` through n: `to` shares n's last route (or n's whole list when it
// is new), and s goes on the end of that route, which therefore grows for n too.
void Extend(Platform::Travels& table, int n, int to, IStairs* s) {
    auto& fromList = table.at(n);
    auto it = table.find(to);
    if (it != table.end()) {
        std::shared_ptr<Platform::Route> last = fromList->back();  // the two lists may be one
        it->second->push_back(std::move(last));
    } else {
        it = table.emplace(to, fromList).first;
    }
    it->second->back()->push_back(s);
}

}  // namespace

void Platform::onCreate() {
    eng::GameObject* game = engine().find("_Game");
    _numberPlatform = game->getComponent<ManagerPlatforms>()->AddPlatform(this);
    _managerStairs = game->getComponent<ManagerStairs>();
}

void Platform::onStart() { startSequence(CoroutineSearchAndSaveTravelse()); }

eng::Sequence Platform::CoroutineSearchAndSaveTravelse() {
    const int self = _numberPlatform;
    Travels table;
    std::vector<IStairs*> first = _managerStairs->StairsOnPlatform(self);
    for (IStairs* s : first) {
        Vector2Int p = s->getPlatforms();
        if (p.x == self && p.y == self) continue;
        int dest = lowerOf(*s) == self ? upperOf(*s) : lowerOf(*s);
        auto route = std::make_shared<Route>(Route{s});
        if (auto it = table.find(dest); it != table.end()) {
            it->second->push_back(route);
        } else {
            table.emplace(dest, std::make_shared<RouteList>(RouteList{route}));
        }
        std::vector<int> visited{self};
        SearchTravel(dest, visited, table);
        co_await eng::NextFrame{};
    }
    _arrayTravels = std::move(table);
}

void Platform::SearchTravel(int n, std::vector<int>& visited, Travels& table) const {
    std::vector<IStairs*> list = _managerStairs->StairsOnPlatform(n);
    visited.push_back(n);
    for (IStairs* s : list) {
        int up = upperOf(*s);
        int down = lowerOf(*s);
        if (!contains(visited, up)) {
            Extend(table, n, up, s);
            SearchTravel(up, visited, table);
        } else if (!contains(visited, down)) {
            Extend(table, n, down, s);
            SearchTravel(down, visited, table);
        }
    }
}

const Platform::RouteList* Platform::routesTo(int targetPlatform) const {
    if (!_arrayTravels) return nullptr;
    auto it = _arrayTravels->find(targetPlatform);
    if (it == _arrayTravels->end() || it->second->empty()) return nullptr;
    return it->second.get();
}

IStairs* Platform::RandomStairsOnTheWay(int targetPlatform) {
    const RouteList* list = routesTo(targetPlatform);
    if (!list) return nullptr;
    int k = engine().random().range(0, static_cast<int>(list->size()));
    return (*list)[static_cast<size_t>(k)]->front();
}

IStairs* Platform::RandomStairsOnTheWayNotFall(int targetPlatform) {
    const RouteList* list = routesTo(targetPlatform);
    if (!list) return nullptr;
    const size_t count = list->size();
    size_t k = static_cast<size_t>(engine().random().range(0, static_cast<int>(count)));
    // Each route once, from k on and round; stopping after a full turn keeps a
    // house whose every route here holds a drop from hanging the game.
    for (size_t tried = 0; tried < count; ++tried, k = (k + 1) % count) {
        const Route& route = *(*list)[k];
        bool hasDrop = std::any_of(route.begin(), route.end(), [](IStairs* s) { return s->fall(); });
        if (!hasDrop) return route.front();
    }
    return nullptr;
}

bool Platform::IsTheLadderSuitable(int targetPlatform, IStairs* iStairs) {
    const RouteList* list = routesTo(targetPlatform);
    if (!list) return false;
    for (const auto& route : *list)
        if (std::find(route->begin(), route->end(), iStairs) != route->end()) return true;
    return false;
}

}  // namespace vastyn
