#include "bench/corpus_text.h"

#include <iterator>
#include <string_view>

namespace kestrane::bench {

namespace {

constexpr std::string_view english[] = {
    "project", "report", "budget", "quarter", "review", "meeting", "schedule", "contract",
    "supplier", "delivery", "quality", "customer", "service", "market", "analysis", "growth",
    "revenue", "planning", "strategy", "target", "team", "office", "department", "manager",
    "approval", "document", "version", "draft", "final", "summary", "appendix", "table",
    "figure", "chapter", "section", "policy", "standard", "process", "system", "platform",
    "network", "security", "training", "resource", "cost", "price", "order", "invoice",
    "payment", "account", "balance", "forecast", "risk", "issue", "action", "owner",
    "deadline", "milestone", "phase", "release", "update", "feedback", "proposal", "request",
    "the", "of", "and", "for", "with", "on", "in", "to", "by", "from", "is", "are",
    "was", "will", "be", "this", "that", "new", "all", "each",
    "annual", "monthly", "regional", "national", "technical", "general", "internal", "external",
};

constexpr std::string_view chinese[] = {
    "项目", "报告", "预算", "季度", "评审", "会议", "进度", "合同",
    "供应商", "交付", "质量", "客户", "服务", "市场", "分析", "增长",
    "收入", "计划", "战略", "目标", "团队", "办公室", "部门", "经理",
    "审批", "文件", "版本", "草稿", "定稿", "摘要", "附录", "表格",
    "图表", "章节", "政策", "标准", "流程", "系统", "平台", "网络",
    "安全", "培训", "资源", "成本", "价格", "订单", "发票", "付款",
    "账户", "余额", "预测", "风险", "问题", "措施", "负责人", "截止日期",
    "里程碑", "阶段", "发布", "更新", "反馈", "建议", "申请", "通知",
    "的", "和", "在", "对", "与", "按照", "根据", "关于",
    "我们", "公司", "本年度", "各部门", "进一步", "加强", "落实", "完善",
    "年度", "月度", "区域", "全国", "技术", "综合", "内部", "外部",
    "工作", "情况", "要求", "安排", "组织", "实施", "推进", "总结",
};

// Frequent Chinese characters, three bytes each; pairs of them stand for the wide
// vocabulary of real text, which the phrase list alone would make too repetitive.
constexpr std::string_view common_characters =
    "的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过子说产种面而方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体制机当使点从业本去把性好应开它合还因由其些然前外天政四日那社义事平形相全表间样与关各重新线内数正心反你明看原又么利比或但质气第向道命此变条只没结解问意建月公无系军很情者最立代想已通并提直题党程展五果料象员革位入常文总次品式活设及管特件长求老头基资边流路级少图山统接知较将组见计别她手角期根论运农指几九区强放决西被干做必战先回则任取据处队南给色光门即保治北造百规热领七海口东导器压志世金增争济阶油思术极交受联什认六共权收证改清己美再采转更单风切打白教速花带安场身车例真务具万每目至达走积示议声报斗完类八离华名确才科张信马节话米整空元况今集温传土许步群广石记需段研界拉林律叫且究观越织装影算低持音众书布复容儿须际商非验连断深难近矿千周委素技备半办青省列习响约支般史感劳便团往酸历市克何除消构府称太准精值号率族维划选标写存候毛亲快效斯院查江型眼王按格养易置派层片始却专状育厂京识适属圆包火住调满县局照参红细引听该铁价严";

std::string character_pair(CorpusRandom& random) {
    std::size_t count = common_characters.size() / 3;
    std::string out(common_characters.substr(random.below(count) * 3, 3));
    out += common_characters.substr(random.below(count) * 3, 3);
    return out;
}

}  // namespace

std::vector<Word> sentence(CorpusRandom& random, std::size_t words) {
    std::vector<Word> out;
    bool chinese_run = random.percent(50);
    for (std::size_t i = 0; i < words; ++i) {
        if (random.percent(12)) chinese_run = !chinese_run;
        std::string text;
        bool after_english = !out.empty() && !out.back().east_asian;
        if (chinese_run) {
            if (after_english) text = " ";
            if (random.percent(50)) text += character_pair(random);
            else text += chinese[random.below(std::size(chinese))];
        } else {
            if (!out.empty()) text = " ";
            std::string_view w = english[random.below(std::size(english))];
            text += w;
            if (out.empty()) text[0] = static_cast<char>(text[0] - 'a' + 'A');
        }
        out.push_back({std::move(text), chinese_run});
    }
    if (out.back().east_asian) out.back().text += random.percent(80) ? "。" : "；";
    else out.back().text += random.percent(90) ? "." : ";";
    return out;
}

std::vector<Word> heading(CorpusRandom& random) {
    std::vector<Word> out;
    std::size_t n = random.between(2, 4);
    for (std::size_t i = 0; i < n; ++i) out.push_back({std::string(chinese[random.below(64)]), true});
    out.push_back({" " + std::string(english[random.below(64)]), false});
    out.back().text[1] = static_cast<char>(out.back().text[1] - 'a' + 'A');
    return out;
}

}  // namespace kestrane::bench
