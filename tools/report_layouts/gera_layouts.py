#!/usr/bin/env python3
"""Writes the sample installation's report templates: every layout (.fr3) and the two
configuration files of each template folder under installation/.

The layouts share their pieces (page header, vehicle block, tables, summary, footer), so a change
to a piece is made here once and written to every folder. Run it from anywhere:

    tools/report_layouts/gera_layouts.py            writes the templates
    tools/report_layouts/gera_layouts.py --confere  only says which files differ (exit 1)

What a regulation's result files hold decides its tables: the newest framework generation
(Cendoro, Arvelo) stores lambda and the dilution, NOx and lambda limits of the table; the older
ones (Bracela, Dumeli, Esparo, Fiorane, Galvio) do not. A diesel table has one row per
acceleration up to the category's EnsaioOpac QtdMedicoesMax (default 10).
"""
import configparser
import pathlib
import sys
from xml.sax.saxutils import escape

RAIZ = pathlib.Path(__file__).resolve().parents[2] / "installation"

LARGURA = 190  # mm between the margins of an A4 page
LINHA = 4.5    # mm, a table row
L = "Leituras_FastDataSet"
G = "Geral_FastDataSet"
I = "Inspecao_FastDataSet"

# Every label of every layout, in Portuguese, English and Spanish.
ROTULOS = {
    "lbl_aceleracao": ("Aceleração", "Acceleration", "Aceleración"),
    "lbl_alimentacao": ("Alimentação", "Fuel system", "Alimentación"),
    "lbl_altitude": ("Altitude", "Altitude", "Altitud"),
    "lbl_ano": ("Ano", "Year", "Año"),
    "lbl_assinatura": ("Responsável técnico", "Technician", "Responsable técnico"),
    "lbl_cil": ("Cilindrada", "Displacement", "Cilindrada"),
    "lbl_combust": ("Combustível", "Fuel", "Combustible"),
    "lbl_comentarios": ("Comentários", "Comments", "Comentarios"),
    "lbl_data": ("Data", "Date", "Fecha"),
    "lbl_diluicao": ("Diluição (%)", "Dilution (%)", "Dilución (%)"),
    "lbl_diluicao_min": ("Diluição mínima (%)", "Minimum dilution (%)", "Dilución mínima (%)"),
    "lbl_escap": ("Escapamentos", "Exhausts", "Escapes"),
    "lbl_escapamento": ("Escapamento", "Exhaust", "Escape"),
    "lbl_fator_dil": ("Fator de diluição", "Dilution factor", "Factor de dilución"),
    "lbl_grandeza": ("Grandeza", "Quantity", "Magnitud"),
    "lbl_informacoes": ("Informações", "Information", "Información"),
    "lbl_inspecao": ("Inspeção", "Inspection", "Inspección"),
    "lbl_janela_ml": ("Marcha lenta (RPM)", "Idle (RPM)", "Ralentí (RPM)"),
    "lbl_janela_rc": ("Corte (RPM)", "Cut-off (RPM)", "Corte (RPM)"),
    "lbl_lambda": ("Lambda", "Lambda", "Lambda"),
    "lbl_leitura_atual": ("Última leitura", "Last reading", "Última lectura"),
    "lbl_lim_max": ("Limite máx.", "Max. limit", "Límite máx."),
    "lbl_lim_min": ("Limite mín.", "Min. limit", "Límite mín."),
    "lbl_limite": ("Limite", "Limit", "Límite"),
    "lbl_marca": ("Marca", "Make", "Marca"),
    "lbl_marcha_lenta": ("Marcha lenta", "Idle", "Ralentí"),
    "lbl_acelerada": ("Acelerada", "Accelerated", "Acelerada"),
    "lbl_media_opac": ("Média k (m-1)", "Mean k (m-1)", "Media k (m-1)"),
    "lbl_medicoes": ("Medições", "Measurements", "Mediciones"),
    "lbl_modelo": ("Modelo", "Model", "Modelo"),
    "lbl_norma": ("Norma", "Regulation", "Norma"),
    "lbl_obtido": ("Obtido", "Obtained", "Obtenido"),
    "lbl_opac_k": ("k (m-1)", "k (m-1)", "k (m-1)"),
    "lbl_pagina": ("Página", "Page", "Página"),
    "lbl_placa": ("Placa", "Plate", "Matrícula"),
    "lbl_proprietario": ("Proprietário", "Owner", "Propietario"),
    "lbl_relatorio_nr": ("Relatório nº", "Report no.", "Informe nº"),
    "lbl_resultado": ("Resultado", "Result", "Resultado"),
    "lbl_rpm": ("RPM", "RPM", "RPM"),
    "lbl_rpm_max": ("RPM máx.", "Max RPM", "RPM máx."),
    "lbl_rpm_max_lido": ("RPM máx. lida", "Max RPM read", "RPM máx. leída"),
    "lbl_rpm_min": ("RPM mín.", "Min RPM", "RPM mín."),
    "lbl_rpm_min_lido": ("RPM mín. lida", "Min RPM read", "RPM mín. leída"),
    "lbl_temp": ("Temp. °C", "Temp. °C", "Temp. °C"),
    "lbl_tempo_acel": ("Tempo (s)", "Time (s)", "Tiempo (s)"),
    "lbl_tempo_max_acel": ("Tempo de aceleração (s)", "Acceleration time (s)", "Tiempo de aceleración (s)"),
    "lbl_tempos": ("Tempos", "Strokes", "Tiempos"),
    "lbl_teste": ("Teste", "Test", "Prueba"),
    "lbl_tipo_veic": ("Tipo", "Type", "Tipo"),
    "lbl_titulo_continuo": ("Relatório de Teste Contínuo", "Continuous Test Report", "Informe de Prueba Continua"),
    "lbl_titulo_oficial": ("Relatório de Inspeção de Emissões", "Emissions Inspection Report",
                           "Informe de Inspección de Emisiones"),
    "lbl_titulo_simples": ("Relatório de Teste Simples", "Simple Test Report", "Informe de Prueba Simple"),
    "lbl_variacao": ("Variação k (m-1)", "k spread (m-1)", "Variación k (m-1)"),
    "lbl_veiculo": ("Veículo", "Vehicle", "Vehículo"),
}
VARIAVEIS_ESTACAO = ["ofic_nome", "ofic_end", "ofic_info", "equip_dados", "informacoes", "software", "alimentacao"]


# --- the pieces of a layout -------------------------------------------------------------------

def numero(valor):
    return ("%.2f" % valor).rstrip("0").rstrip(".")


def texto(x, y, largura, altura, conteudo, **opcoes):
    atributos = 'x="%s" y="%s" largura="%s" altura="%s"' % (numero(x), numero(y), numero(largura), numero(altura))
    for nome, valor in opcoes.items():
        atributos += ' %s="%s"' % (nome, escape(str(valor), {'"': "&quot;"}))
    return "<texto %s>%s</texto>" % (atributos, escape(conteudo))


def linha(x, y, largura, espessura):
    return '<linha x="%s" y="%s" largura="%s" altura="0" espessura="%s"/>' % (
        numero(x), numero(y), numero(largura), espessura)


def campo(dataset, nome):
    return '[%s."%s"]' % (dataset, nome)


def banda(tipo, altura, objetos, dataset=None, filhas=()):
    abre = '<banda tipo="%s" altura="%s"%s>' % (tipo, numero(altura), ' dataset="%s"' % dataset if dataset else "")
    corpo = ["  " + o for o in objetos]
    for filha in filhas:
        corpo += ["  " + l for l in filha]
    return [abre] + corpo + ["</banda>"]


def celula(conteudo, decimais=None, zero=None, negrito=False, alinhamento="direita"):
    return {"conteudo": conteudo, "decimais": decimais, "zero": zero, "negrito": negrito, "alinhamento": alinhamento}


def tabela(y, larguras, cabecalho, linhas):
    """A bordered table: a bold header row and rows of cells, 8 pt. Returns objects and height."""
    objetos = []
    x = 0
    for largura, titulo in zip(larguras, cabecalho):
        objetos.append(texto(x, y, largura, 5, titulo, borda=1, negrito=1, alinhamento="centro", tamanho=8))
        x += largura
    topo = y + 5
    for cells in linhas:
        x = 0
        for largura, c in zip(larguras, cells):
            opcoes = {"borda": 1, "alinhamento": c["alinhamento"], "tamanho": 8}
            if c["negrito"]:
                opcoes["negrito"] = 1
            if c["decimais"] is not None:
                opcoes["decimais"] = c["decimais"]
            if c["zero"] is not None:
                opcoes["texto_zero"] = c["zero"]
            objetos.append(texto(x, topo, largura, LINHA, c["conteudo"], **opcoes))
            x += largura
        topo += LINHA
    return objetos, topo - y


def cabecalho_pagina():
    return banda("cabecalho_pagina", 30, [
        '<imagem nome="picLogo" x="0" y="0" largura="36" altura="24"/>',
        texto(40, 0, 150, 7, "[ofic_nome]", tamanho=14, negrito=1, cresce=1),
        texto(40, 8, 150, 5, "[ofic_end]", cresce=1),
        texto(40, 13, 150, 5, "[ofic_info]", cresce=1),
        texto(40, 18, 150, 5, "[equip_dados]", tamanho=8, cresce=1),
        linha(0, 27, LARGURA, 0.4),
    ])


def titulo(rotulo, numerado):
    objetos = [texto(0, 0, LARGURA, 8, "[%s]" % rotulo, tamanho=15, negrito=1, alinhamento="centro")]
    y = 8
    if numerado:
        # The test's code in the results index is the number of its report.
        objetos.append(texto(0, y, LARGURA, 6, "[lbl_relatorio_nr] %s" % campo(G, "cod"), tamanho=11, negrito=1,
                             alinhamento="centro"))
        y += 6
    objetos.append(texto(0, y, LARGURA, 6, "[lbl_norma]: %s   [lbl_teste]: %s" % (campo(G, "norma"), campo(G, "teste")),
                         alinhamento="centro", cresce=1))
    return banda("titulo", y + 8, objetos)


def bloco_veiculo():
    """The vehicle and the test, in two columns; any long value wraps and pushes what follows."""
    def par(y, esquerda, direita):
        return [texto(0, y, 95, 5, esquerda, cresce=1), texto(95, y, 95, 5, direita, cresce=1)]
    objetos = [texto(0, 0, LARGURA, 6, "[lbl_veiculo]", tamanho=11, negrito=1, fundo="#E6E6E6")]
    objetos += [texto(0, 7, 95, 5, "[lbl_placa]: %s" % campo(G, "placa"), negrito=1, cresce=1),
                texto(95, 7, 95, 5, "[lbl_data]: %s" % campo(G, "data"), cresce=1)]
    objetos += par(12, "[lbl_marca]: %s" % campo(G, "marca"), "[lbl_modelo]: %s" % campo(G, "modelo"))
    objetos += par(17, "[lbl_ano]: %s" % campo(G, "ano"), "[lbl_combust]: %s" % campo(G, "combust"))
    objetos += par(22, "[lbl_tipo_veic]: %s" % campo(G, "tipo_veic"),
                   "[lbl_cil]: %s   [lbl_tempos]: %s" % (campo(G, "cil"), campo(G, "tempos")))
    objetos += par(27, "[lbl_escap]: %s" % campo(G, "qtd_escap"), "[lbl_altitude]: %s" % campo(G, "altitude"))
    objetos.append(texto(0, 32, LARGURA, 5, "[lbl_proprietario]: %s" % campo(G, "proprietario"), cresce=1))
    return objetos, 38


def titulo_medicoes():
    return banda("dados", 8, [texto(0, 1, LARGURA, 6, "[lbl_medicoes]", tamanho=11, negrito=1, fundo="#E6E6E6")])


def cabecalho_leitura(combustivel):
    """The heading of an official reading: its exhaust (and fuel) and its own verdict."""
    partes = "[lbl_escapamento] %s" % campo(L, "escap")
    if combustivel:
        partes += " - %s" % campo(L, "combust")
    partes += "   [lbl_resultado]: %s" % campo(L, "resultado")
    return texto(0, 0, LARGURA, 6, partes, negrito=1, fundo="#F2F2F2", cresce=1)


# --- gas tables ----------------------------------------------------------------------------

def rotulo(conteudo):
    return celula(conteudo, alinhamento="esquerda")


def valor(nome, decimais=2, zero=None):
    return celula(campo(L, nome), decimais=decimais, zero=zero)


def limite(nome):
    # A limit of 0 is not checked: it shows as a dash, never as a number.
    return celula(campo(L, nome), decimais=2, zero="—")


VAZIA = celula("")
TRACO = celula("—", alinhamento="direita")


def linhas_gases(fases, geracao_nova, sem_diluicao=False):
    """The rows of a gas reading: one column per speed in `fases` ("ml", "ma"), then the limits.

    The limits stored with a reading are those of the idle table."""
    def fase(sufixo, **k):
        return [valor("%s_%s" % (f, sufixo), **k) for f in fases]

    diluicao_min = limite("dil_lim_min") if geracao_nova else limite("dil_lim")
    diluicao_max = limite("dil_lim_max") if geracao_nova else VAZIA
    if sem_diluicao:  # the regulation does not judge this vehicle's dilution
        diluicao_min, diluicao_max = TRACO, TRACO
    linhas = [
        [rotulo("[lbl_rpm]")] + fase("rpm", decimais=0) + [VAZIA, VAZIA],
        [rotulo("[lbl_rpm_min_lido]")] + fase("rpm_min_lido", decimais=0) + [VAZIA, VAZIA],
        [rotulo("[lbl_rpm_max_lido]")] + fase("rpm_max_lido", decimais=0) + [VAZIA, VAZIA],
        [rotulo("[lbl_temp]")] + fase("temp", decimais=0) + [VAZIA, VAZIA],
        [rotulo("HC (ppm)")] + fase("hc") + [VAZIA, limite("hc_lim")],
        [rotulo("CO (%)")] + fase("co") + [VAZIA, limite("co_lim")],
        [rotulo("CO2 (%)")] + fase("co2") + [VAZIA, VAZIA],
        [rotulo("O2 (%)")] + fase("o2") + [VAZIA, limite("o2_lim")],
        # NOx is 0 when the analyser does not measure it: a dash, not a reading of zero.
        [rotulo("NOx (ppm)")] + fase("nox", zero="—") +
        ([limite("nox_lim_min"), limite("nox_lim_max")] if geracao_nova else [VAZIA, VAZIA]),
        [rotulo("HCc (ppm)")] + fase("hcc") + [VAZIA, limite("hcc_lim")],
        [rotulo("COc (%)")] + fase("coc") + [VAZIA, limite("coc_lim")],
        [rotulo("[lbl_diluicao]")] + fase("dil") + [diluicao_min, diluicao_max],
        [rotulo("[lbl_fator_dil]")] + fase("fdil") + [VAZIA, limite("fdil_lim")],
    ]
    if geracao_nova:
        linhas.append([rotulo("[lbl_lambda]")] + fase("lambda") + [VAZIA, limite("lambda_lim")])
    return linhas


def colunas_gases(fases):
    titulos = {"ml": "[lbl_marcha_lenta]", "ma": "[lbl_acelerada]"}
    valores = (LARGURA - 46 - 2 * 34) / len(fases)
    return [46] + [valores] * len(fases) + [34, 34], ["[lbl_grandeza]"] + [titulos[f] for f in fases] + \
        ["[lbl_lim_min]", "[lbl_lim_max]"]


def banda_leitura_gases(fases, geracao_nova, oficial, sem_diluicao=False, titulo_fase=None):
    larguras, cabecalho = colunas_gases(fases)
    if titulo_fase:
        cabecalho[1] = titulo_fase
    # A free test keeps one sample and names no exhaust: its table needs no heading.
    topo = 7 if oficial else 0
    objetos = [cabecalho_leitura(combustivel=True)] if oficial else []
    tabela_objetos, altura = tabela(topo, larguras, cabecalho, linhas_gases(fases, geracao_nova, sem_diluicao))
    objetos += tabela_objetos
    y = topo + altura
    if geracao_nova and oficial:
        # The limits section's own minimum dilution, judged besides the table's range.
        conteudo = "[lbl_diluicao_min]: %s" % ("—" if sem_diluicao else campo(L, "dil_lim"))
        objetos.append(texto(0, y + 1, LARGURA, 5, conteudo, tamanho=8, decimais=2, texto_zero="—"))
        y += 6
    return banda("dados", y + 3, objetos, dataset=L)


# --- opacity tables ------------------------------------------------------------------------

def banda_leitura_opacidade(aceleracoes):
    larguras = [30, 32, 32, 32, 32, 32]
    cabecalho = ["[lbl_aceleracao]", "[lbl_opac_k]", "[lbl_tempo_acel]", "[lbl_rpm_max]", "[lbl_rpm_min]", "[lbl_temp]"]
    linhas = []
    for n in range(1, aceleracoes + 1):
        linhas.append([celula(str(n), alinhamento="centro"), valor("opac_%d" % n), valor("acel_%d" % n),
                       valor("rpm_max_%d" % n, decimais=0), valor("rpm_min_%d" % n, decimais=0),
                       valor("temp_%d" % n, decimais=0)])
    objetos = [cabecalho_leitura(combustivel=False)]
    tabela_objetos, altura = tabela(7, larguras, cabecalho, linhas)
    objetos += tabela_objetos
    y = 7 + altura + 2
    # The opacity limit and the largest spread are checked even when 0; only an acceleration
    # time of 0 means none.
    resumo = [
        [rotulo("[lbl_media_opac]"), valor("opac_media"), valor("opac_lim")],
        [rotulo("[lbl_variacao]"), valor("var_obtida"), valor("var_lim")],
        [rotulo("[lbl_tempo_max_acel]"), VAZIA, limite("acel_lim")],
        [rotulo("[lbl_janela_ml]"), VAZIA,
         celula("%s - %s" % (campo(L, "ml_min"), campo(L, "ml_max")))],
        [rotulo("[lbl_janela_rc]"), VAZIA,
         celula("%s - %s" % (campo(L, "rc_min"), campo(L, "rc_max")))],
    ]
    tabela_objetos, altura = tabela(y, [62, 64, 64], ["[lbl_grandeza]", "[lbl_obtido]", "[lbl_limite]"], resumo)
    objetos += tabela_objetos
    return banda("dados", y + altura + 3, objetos, dataset=L)


def banda_leitura_opacidade_livre():
    """A free opacity test keeps its latest sample as the first acceleration."""
    larguras = [62, 64, 64]
    linhas = [
        [rotulo("[lbl_opac_k]"), valor("opac_1"), valor("opac_lim")],
        [rotulo("[lbl_temp]"), valor("temp_1", decimais=0), VAZIA],
        [rotulo("[lbl_janela_ml]"), VAZIA, celula("%s - %s" % (campo(L, "ml_min"), campo(L, "ml_max")))],
        [rotulo("[lbl_janela_rc]"), VAZIA, celula("%s - %s" % (campo(L, "rc_min"), campo(L, "rc_max")))],
    ]
    objetos, altura = tabela(0, larguras, ["[lbl_grandeza]", "[lbl_leitura_atual]", "[lbl_limite]"], linhas)
    return banda("dados", altura + 3, objetos, dataset=L)


# --- summary and footer --------------------------------------------------------------------

def banda_inspecao():
    return banda("dados", 5, [texto(0, 0, LARGURA, 5, "[lbl_inspecao]: %s" % campo(I, "desc"), tamanho=8, cresce=1)],
                 dataset=I)


def sumario(oficial):
    bandas = []
    objetos = []
    y = 2
    if oficial:
        objetos.append(texto(0, y, LARGURA, 10, "[lbl_resultado]: %s" % campo(G, "resultado"), tamanho=16, negrito=1,
                             alinhamento="centro", borda=1, espessura="0.5", cresce=1))
        y += 13
    objetos += [texto(0, y, LARGURA, 5, "[lbl_informacoes]", negrito=1),
                texto(0, y + 5, LARGURA, 5, "[informacoes]", tamanho=8, cresce=1)]
    bandas.append(banda("sumario", y + 12, objetos))
    bandas.append(banda("sumario", 40, [
        texto(0, 2, LARGURA, 5, "[lbl_comentarios]", negrito=1),
        texto(0, 7, LARGURA, 5, campo(G, "coment"), tamanho=8, cresce=1),
        texto(0, 14, LARGURA, 5, "[lbl_alimentacao]: [alimentacao]", tamanho=8, cresce=1),
        linha(110, 32, 80, 0.3),
        texto(110, 33, 80, 5, "[lbl_assinatura]", alinhamento="centro", tamanho=8),
    ]))
    return bandas


def rodape(numerado):
    objetos = [linha(0, 1, LARGURA, 0.3), texto(0, 2, 80, 5, "[software]", tamanho=7)]
    if numerado:  # every page of an official report carries its number
        objetos.append(texto(80, 2, 60, 5, "[lbl_relatorio_nr] %s" % campo(G, "cod"), tamanho=7, alinhamento="centro"))
    objetos.append(texto(140, 2, 50, 5, "[lbl_pagina] [Page#] / [TotalPages#]", tamanho=7, alinhamento="direita"))
    return banda("rodape_pagina", 8, objetos)


# --- whole layouts -------------------------------------------------------------------------

def documento(bandas):
    corpo = []
    for b in bandas:
        corpo += b
    texto_corpo = "\n".join(corpo)
    usadas = []
    for nome in VARIAVEIS_ESTACAO + sorted(ROTULOS):
        if "[%s]" % nome in texto_corpo and nome not in usadas:
            usadas.append(nome)
    linhas = ['<?xml version="1.0" encoding="UTF-8"?>',
              "<!-- Report layout written by tools/report_layouts/gera_layouts.py: bands of texts, lines and pictures",
              "     bound to the result files (see config_rel.xml). Edit the generator, not this file. -->",
              '<relatorio largura="210" altura="297" margem_esq="10" margem_dir="10" margem_sup="10" margem_inf="10">',
              "  <variaveis>"]
    linhas += ['    <variavel nome="%s"/>' % nome for nome in usadas]
    linhas.append("  </variaveis>")
    linhas += ["  " + l for l in corpo]
    linhas.append("</relatorio>")
    return "\n".join(linhas) + "\n"


def layout(tipo, leitura, inspecao):
    """tipo: "oficial", "continuo" or "simples"; leitura: the band of one reading."""
    oficial = tipo == "oficial"
    rotulo_titulo = {"oficial": "lbl_titulo_oficial", "continuo": "lbl_titulo_continuo",
                     "simples": "lbl_titulo_simples"}[tipo]
    veiculo, altura = bloco_veiculo()
    filhas = [titulo_medicoes(), leitura]
    if inspecao:
        filhas.append(banda_inspecao())
    return documento([cabecalho_pagina(), titulo(rotulo_titulo, oficial),
                      banda("dados", altura, veiculo, dataset=G, filhas=filhas)] + sumario(oficial) + [rodape(oficial)])


def config_rel():
    entradas = [("geral", "geral.xml", "NULL", "", "", "Geral"),
                ("leituras", "leituras.xml", "Geral", "cod", "cod", "Leituras"),
                ("inspecao", "inspecao.xml", "Geral", "cod", "cod", "Inspecao")]
    linhas = ['<?xml version="1.0" encoding="UTF-8"?>', "<config_rel>", "  <path>data\\Resultados</path>", "  <datasets>"]
    for elemento, arquivo, master, campo_master, campo_indice, nome in entradas:
        linhas += ["    <%s>" % elemento, "      <file>%s</file>" % arquivo,
                   "      <master_source>%s</master_source>" % master,
                   "      <master_field>%s</master_field>" % campo_master,
                   "      <index_field>%s</index_field>" % campo_indice, "      <name>%s</name>" % nome,
                   "    </%s>" % elemento]
    linhas += ["  </datasets>", "</config_rel>"]
    return "\n".join(linhas) + "\n"


def config_rel_trad():
    linhas = ['<?xml version="1.0" encoding="UTF-8"?>', "<config_rel_trad>", "  <variaveis>"]
    for nome in sorted(ROTULOS):
        pt, en, es = ROTULOS[nome]
        linhas += ["    <variavel>", "      <nome>%s</nome>" % nome, "      <desc_pt>%s</desc_pt>" % escape(pt),
                   "      <desc_en>%s</desc_en>" % escape(en), "      <desc_es>%s</desc_es>" % escape(es),
                   "    </variavel>"]
    linhas += ["  </variaveis>", "</config_rel_trad>"]
    return "\n".join(linhas) + "\n"


def aceleracoes_max(pasta):
    """EnsaioOpac QtdMedicoesMax of the category's Limites_Geral.ini (10 when not given)."""
    arquivo = pasta / "Limites_Geral.ini"
    ini = configparser.ConfigParser(strict=False, interpolation=None, comment_prefixes=(";", "#"))
    if arquivo.exists():
        ini.read_string(arquivo.read_text(encoding="utf-8", errors="replace"))
    for secao in ini.sections():
        if secao.lower() == "ensaioopac":
            for chave, texto_valor in ini.items(secao):
                if chave.lower() == "qtdmedicoesmax" and texto_valor.strip().isdigit():
                    return int(texto_valor.strip())
    return 10


GERACAO_NOVA = {"Cendoro", "Arvelo"}
NORMAS = {
    "Arvelo": ["Carro", "Moto"],
    "Bracela": ["Carro", "Moto", "Diesel"],
    "Cendoro": ["Carro", "Moto", "Diesel", "Utilitario", "Caminhao"],
    "Dumeli": ["Carro", "Moto", "Diesel"],
    "Esparo": ["Carro", "Moto"],
    "Fiorane": ["Carro", "Moto"],
    "Galvio": ["Carro", "Moto"],
}


def arquivos():
    """Every file to write: path below installation/ -> content."""
    saida = {}

    def pasta_modelos(relativa, layouts):
        saida[relativa + "/config_rel.xml"] = config_rel()
        saida[relativa + "/config_rel_trad.xml"] = config_rel_trad()
        for nome, conteudo in layouts.items():
            saida[relativa + "/" + nome] = conteudo

    for norma, categorias in NORMAS.items():
        nova = norma in GERACAO_NOVA
        for categoria in categorias:
            relativa = "data/Normas/%s/%s" % (norma, categoria)
            if categoria == "Diesel":
                n = aceleracoes_max(RAIZ / relativa)
                layouts = {"modelo_rel_01.fr3": layout("oficial", banda_leitura_opacidade(n), True),
                           "relatorio_continuo_completo.fr3": layout("continuo", banda_leitura_opacidade_livre(), False)}
            else:
                # Motorcycles are measured at idle only; light commercial vehicles and trucks have no
                # official procedure here, only the continuous test.
                fases = ["ml"] if categoria == "Moto" else ["ml", "ma"]
                continuo = layout("continuo", banda_leitura_gases(["ml"], nova, False,
                                                                  titulo_fase="[lbl_leitura_atual]"), False)
                layouts = {"relatorio_continuo_completo.fr3": continuo}
                if categoria in ("Carro", "Moto"):
                    layouts["modelo_rel_01.fr3"] = layout("oficial", banda_leitura_gases(fases, nova, True), True)
            pasta_modelos(relativa, layouts)
    # Cars with factory turbo air injection: the same report without the dilution limits.
    pasta_modelos("data/Normas/Arvelo/Carro/modelo_rel_no_dil", {
        "modelo_rel_01.fr3": layout("oficial", banda_leitura_gases(["ml", "ma"], True, True, sem_diluicao=True), True)})
    pasta_modelos("k7/data/cont_simples", {"relatorio_continuo_simples.fr3": layout(
        "simples", banda_leitura_gases(["ml"], True, False, titulo_fase="[lbl_leitura_atual]"), False)})
    pasta_modelos("opa/data/cont_simples", {"relatorio_continuo_simples.fr3": layout(
        "simples", banda_leitura_opacidade_livre(), False)})
    return saida


def main():
    confere = "--confere" in sys.argv[1:]
    diferentes = []
    for relativa, conteudo in sorted(arquivos().items()):
        destino = RAIZ / relativa
        atual = destino.read_text(encoding="utf-8") if destino.exists() else None
        if atual == conteudo:
            continue
        diferentes.append(relativa)
        if not confere:
            destino.parent.mkdir(parents=True, exist_ok=True)
            destino.write_text(conteudo, encoding="utf-8")
    for relativa in diferentes:
        print(("differs: " if confere else "written: ") + relativa)
    return 1 if confere and diferentes else 0


if __name__ == "__main__":
    sys.exit(main())
