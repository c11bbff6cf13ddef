#pragma once

#include "core/pool/ObjPooler.h"
#include "engine/content/TemplateRef.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Transform;
}

/// The scene's pool of reusable interface objects, one store per template. The pool only tracks which
/// objects are free; the objects switch themselves on and off. Stores are keyed by the template's name
/// (templates are named documents here).
class Pooler : public engine::Component
{
  public:
    /// The objects of one template in three disjoint sets, each in the order objects joined it.
    class PoolerStore
    {
      public:
        using List = std::vector<engine::Ref<ObjPooler>>;

        explicit PoolerStore(engine::Ref<Pooler> pool, std::string key)
            : m_pool(std::move(pool)), m_key(std::move(key))
        {
        }

        /// The last free object, still switched off and under its old parent; else a new instance of
        /// the template under parent. Either way it joins the working set. Null for no template or one
        /// whose root has no ObjPooler (logged).
        ObjPooler* GetObj(const engine::TemplateRef& templ, engine::Transform* parent);
        /// Handler of "switched on": moves obj from working (or else free) to active.
        void OnObjActive(ObjPooler* obj);
        /// Handler of "switched off": moves obj from working (or else active) to free.
        void OnObjInactive(ObjPooler* obj);
        /// Switches off every handed-out object: the working ones, then the active ones.
        void InactiveAll();

        List listInactive;
        List listWorking;
        List listActive;

      private:
        engine::Ref<Pooler> m_pool;
        std::string m_key;
    };

    /// An object of the template as T, under parent; null for no template.
    template <typename T> T* GetObj(const engine::TemplateRef& templ, engine::Transform* parent)
    {
        if (!templ)
            return nullptr;
        return dynamic_cast<T*>(GetPooler(templ.Name()).GetObj(templ, parent));
    }
    /// GetObj under the pool's own transform.
    template <typename T> T* GetObj(const engine::TemplateRef& templ)
    {
        return GetObj<T>(templ, GetTransform());
    }

    /// The store of a template name, created when missing.
    PoolerStore& GetPooler(const std::string& id);
    /// The store of a template.
    PoolerStore& GetPooler(const engine::TemplateRef& templ) { return GetPooler(templ.Name()); }
    /// Every store switches all its handed-out objects off.
    void InActiveAll();

    std::map<std::string, std::unique_ptr<PoolerStore>> dict;
};
