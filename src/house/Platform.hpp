#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "house/IPlatform.hpp"
#include "house/ManagerStairs.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// One floor of the house. It numbers itself when created and, from its first
// frame on, builds its route table one first flight per frame.
//
// Routes and route lists are shared objects on purpose: two targets may hold the
// very same list, one list may hold the same route twice, and a flight appended
// to a route shows through every holder. The queries depend on that, and a route
// held twice is twice as likely to be chosen.
class Platform : public eng::Behaviour<Platform>, public IPlatform {
public:
    using Route = std::vector<IStairs*>;
    using RouteList = std::vector<std::shared_ptr<Route>>;
    using Travels = std::map<int, std::shared_ptr<RouteList>>;

    // Floors must number themselves before any flight reads their numbers.
    static constexpr int kExecutionOrder = -200;
    int executionOrder() const override { return kExecutionOrder; }

    void onCreate() override;
    void onStart() override;

    IStairs* RandomStairsOnTheWay(int targetPlatform) override;
    // Only routes without a drop. When every route to the target holds one, this
    // answers none; the caller then keeps what it is doing until its next re-plan.
    IStairs* RandomStairsOnTheWayNotFall(int targetPlatform) override;
    int getNumberPlatform() const override { return _numberPlatform; }
    bool IsTheLadderSuitable(int targetPlatform, IStairs* iStairs) override;

    // The finished route table; none while it is still being built.
    const Travels* arrayTravels() const { return _arrayTravels ? &*_arrayTravels : nullptr; }

private:
    eng::Sequence CoroutineSearchAndSaveTravelse();
    void SearchTravel(int n, std::vector<int>& visited, Travels& table) const;
    // The route list under target, or none (the floor itself, an unconnected floor,
    // or a table not built yet).
    const RouteList* routesTo(int targetPlatform) const;

    eng::Ref<ManagerStairs> _managerStairs;
    int _numberPlatform = -1;
    std::optional<Travels> _arrayTravels;
};

}  // namespace vastyn
